#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

// The main of a frame benchmark: SDL on its dummy video driver, the built assets and a quiet log. With
// "--screenshot FILE" it calls `screenshot(FILE)` to save the measured picture instead, and stops.
inline int RunBenchmarks(int argc, char** argv, const std::function<void(const char* file)>& screenshot) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    platform::Resources::SetRoot(SITTER_BUILD_ASSETS);
    platform::Log::SetQuiet(true);
    if (argc == 3 && std::string(argv[1]) == "--screenshot") {
        screenshot(argv[2]);
        SDL_Quit();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
