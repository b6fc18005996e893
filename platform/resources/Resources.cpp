/*
 * Opens shipped files through one replaceable opener and reads them whole, as bytes, text or JSON.
 * An empty `why` from Open means the file is absent, which stays quiet; a filled one is a fault,
 * which ReadPacked hands to the caller's `error` or else logs. LoadText and LoadJson only add the
 * extension and pass through ReadPacked.
 */
#include "platform/resources/Resources.h"

#include <SDL.h>
#include <fmt/format.h>

#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace platform::Resources {
namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = "assets";
    return root;
}
Opener& CurrentOpener() {
    static Opener opener;
    return opener;
}

SDL_RWops* OpenFromRoot(const std::string& relativePath, std::string& why) {
    std::string full = FullPath(relativePath).string();
    // Where the assets are a folder, only a regular file is opened: a FIFO would block the start.
    // (Inside an Android package the path is not on the file system and SDL reads it.)
    std::error_code ec;
    auto status = std::filesystem::status(full, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        why = "not a regular file";
        return nullptr;
    }
    return SDL_RWFromFile(full.c_str(), "rb");
}
}  // namespace

void SetOpener(Opener opener) {
    CurrentOpener() = std::move(opener);
}

SDL_RWops* Open(std::string_view relativePath, std::string& why) {
    // An old message left here would make a merely absent file look like a fault to ReadPacked.
    why.clear();
    // Refuses two dots anywhere, in "a..b" as well as "../a"; `why` stays empty, so it counts as
    // absent.
    if (relativePath.find("..") != std::string_view::npos) return nullptr;
    std::string path(relativePath);
    return CurrentOpener() ? CurrentOpener()(path, why) : OpenFromRoot(path, why);
}

void SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}
const std::filesystem::path& Root() {
    return RootPath();
}

std::filesystem::path FullPath(std::string_view relativePath) {
    return RootPath() / std::string(relativePath);
}

std::optional<std::string> ReadPacked(std::string_view relativePath, std::string* error) {
    auto report = [&](const std::string& why) -> std::optional<std::string> {
        std::string line = fmt::format("{} can't be read ({})", relativePath, why);
        if (error)
            *error = line;
        else
            Log::Error(line);
        return std::nullopt;
    };
    std::string refused;
    SDL_RWops* rw = Open(relativePath, refused);
    if (!rw) return refused.empty() ? std::nullopt : report(refused);
    // For faults after the stream is open: closes it before reporting.
    auto fail = [&](const std::string& why) {
        SDL_RWclose(rw);
        return report(why);
    };
    // A folder opens too, and reports an absurd size: only what fits under the cap is read.
    Sint64 size = SDL_RWsize(rw);
    // An unknown size is negative and passes here; the loop below then keeps to the cap by
    // counting what it reads.
    if (size > Sint64(kMaxPackedBytes))
        return fail(fmt::format("not a file, or larger than {} MB", kMaxPackedBytes >> 20));
    std::string bytes;
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    char buffer[16384];
    size_t n;
    while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) {
        // Checked before appending, so `bytes` never holds more than the cap.
        if (bytes.size() + n > kMaxPackedBytes)
            return fail(fmt::format("larger than {} MB", kMaxPackedBytes >> 20));
        bytes.append(buffer, n);
    }
    // SDL_RWread returns 0 both at the end and on an error; only a known size can tell a short
    // read from a whole file.
    if (size > 0 && bytes.size() != size_t(size)) return fail("a read error");
    SDL_RWclose(rw);
    return bytes;
}

bool Exists(std::string_view relativePath) {
    std::string why;
    SDL_RWops* rw = Open(relativePath, why);
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::optional<std::string> LoadText(std::string_view resourcePath) {
    return ReadPacked(std::string(resourcePath) + ".txt");
}

std::optional<nlohmann::json> LoadJson(std::string_view resourcePath, std::string* error) {
    auto text = ReadPacked(std::string(resourcePath) + ".json", error);
    if (!text) return std::nullopt;
    return Json::Parse(*text, error, kMaxJsonDepth);
}

}  // namespace platform::Resources
