#include "app/GameMain.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/IdleMeter.h"
#include "platform/app/LaunchOptions.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/SdlDriver.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebDriver.h"
#endif
#include "desktop/Game.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/DataFolder.h"

int GameMain(int argc, char** argv) {
    std::vector<std::string> args(argc > 0 ? argv + 1 : argv, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(platform::LaunchUsage(), stdout);
        return 0;
    }
    std::string error;
    auto options = platform::ParseLaunchOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), platform::LaunchUsage());
        return 2;
    }
#ifdef __ANDROID__
    // A phone plays on its side, either way up. Set before the window opens, as SDL reads it then.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#endif
#ifdef __EMSCRIPTEN__
    // In a page the data folder is the page's stored one and the assets are packed with the page.
    if (options->dataDir.empty()) options->dataDir = "/data";
    if (options->assetsDir.empty()) options->assetsDir = "/assets";
#endif
    if (!platform::PrepareFolders(*options, argc > 0 && argv[0] ? argv[0] : "", error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    platform::CrashReporter::Install(platform::DataFolder::Root());
    platform::IdleMeter::StartFromEnvironment();
#ifdef __EMSCRIPTEN__
    return platform::RunInBrowser(*options, &Game::LoadMainScene);
#endif
    return options->headless ? platform::RunHeadless(*options, &Game::LoadMainScene)
                             : platform::RunWindowed(*options, &Game::LoadMainScene);
}
