#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"

// The main of a frame benchmark: SDL on its dummy video driver, the built assets, a quiet log and a data
// folder of its own (made fresh and removed at the end, so that no save lands where the program was
// started). With "--screenshot FILE" it calls `screenshot(FILE)` to save the measured picture instead,
// and stops; a benchmark without a screenshot passes nullptr.
inline int RunBenchmarks(int argc, char** argv, const std::function<void(const char* file)>& screenshot) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    platform::Resources::SetRoot(SITTER_BUILD_ASSETS);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("sitter_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    platform::DataFolder::SetRoot(data);
    platform::Prefs::Reload();
    platform::Log::SetQuiet(true);
    if (screenshot && argc == 3 && std::string(argv[1]) == "--screenshot") {
        screenshot(argv[2]);
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    platform::DataFolder::SetRoot(".");
    std::filesystem::remove_all(data);
    return 0;
}
