#include "platform/resources/Resources.h"

#include <SDL.h>

namespace platform::Resources {
namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = "assets";
    return root;
}
}  // namespace

void SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}
const std::filesystem::path& Root() {
    return RootPath();
}

std::filesystem::path FullPath(std::string_view relativePath) {
    return RootPath() / std::string(relativePath);
}

std::optional<std::string> ReadPacked(std::string_view relativePath) {
    if (relativePath.find("..") != std::string_view::npos) return std::nullopt;
    std::string full = FullPath(relativePath).string();
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string bytes;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    char buffer[16384];
    size_t n;
    while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) bytes.append(buffer, n);
    SDL_RWclose(rw);
    return bytes;
}

bool Exists(std::string_view relativePath) {
    std::string full = FullPath(relativePath).string();
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::optional<std::string> LoadText(std::string_view resourcePath) {
    return ReadPacked(std::string(resourcePath) + ".txt");
}

std::optional<nlohmann::json> LoadJson(std::string_view resourcePath, std::string* error) {
    auto text = ReadPacked(std::string(resourcePath) + ".json");
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& ex) {
        if (error) *error = ex.what();
        return std::nullopt;
    }
}

}  // namespace platform::Resources
