#include "platform/app/Startup.h"

#include <SDL.h>
#include <fmt/format.h>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/services/DataFolder.h"

namespace platform {
namespace {
#ifdef __ANDROID__
constexpr bool kAssetsInPackage = true;
#else
constexpr bool kAssetsInPackage = false;
#endif
}  // namespace

bool PrepareFolders(const LaunchOptions& options, const std::string& argv0, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!options.assetsDir.empty()) {
        Resources::SetRoot(options.assetsDir);
    } else if (kAssetsInPackage) {
        // Android: relative paths name the assets inside the app's package, which SDL's reader opens.
        Resources::SetRoot("");
    } else {
        fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
        fs::path beside = exe.parent_path() / "assets";
        Resources::SetRoot(fs::is_directory(beside, ec) ? beside : fs::path("assets"));
    }
    fs::path data;
    if (!options.dataDir.empty()) {
        data = options.dataDir;
    } else if (char* pref = SDL_GetPrefPath("ServerSitter", "ServerSitter")) {
        data = pref;
        SDL_free(pref);
    } else {
        data = "data";
    }
    fs::create_directories(data, ec);
    if (!fs::is_directory(data, ec)) {
        error = fmt::format("can't make the data folder {}", data.string());
        return false;
    }
    DataFolder::SetRoot(data);
    // One game per data folder: a second one would lose the first one's saves. It leaves every file alone.
    std::string why;
    if (!DataFolder::Claim(&why)) {
        error =
            fmt::format("Server Sitter is already running with the data folder {} ({})", data.string(), why);
        return false;
    }
    Log::OpenFile(data / "log.txt");
    return true;
}

}  // namespace platform
