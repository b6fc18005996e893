// The cost of a frame with the mine sweeper's window open on the desktop: an idle frame, a frame in
// which a flag goes on or off (the board's tiles change and the frame is drawn), and a full redraw.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "desktop/Game.h"
#include "foundation/UIManager.h"
#include "minigames/mine_sweeper/MineSweeperGame.h"
#include "minigames/mine_sweeper/UIMiniGameMineSweeper.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SdlRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/services/DataFolder.h"

namespace {

using MiniGame::MineSweeper::UIMiniGameMineSweeper;

struct World {
    World(int w, int h)
        : engine(std::make_unique<platform::VirtualClock>(std::chrono::system_clock::now()), 1),
          renderer(w, h) {
        engine.SetScreen({float(w), float(h)});
        engine.SetRenderer(&renderer);
        Game::LoadMainScene();
        Step();
        window = dynamic_cast<UIMiniGameMineSweeper*>(
            UIManager::Instance().ShowUIDeskPanel("UIMiniGameMineSweeper"));
        for (int i = 0; i < 30; ++i) Step();  // the window has faded in
        engine.Draw(true);
    }
    void Step() {
        t += 1.0 / 60;
        engine.Tick(1.f / 60, t);
    }
    platform::Engine engine;
    platform::SdlRenderer renderer;
    UIMiniGameMineSweeper* window = nullptr;
    double t = 0;
};

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    platform::Resources::SetRoot(SITTER_BUILD_ASSETS);
    auto folder = std::filesystem::temp_directory_path() / "sitter_mine_bench";
    std::filesystem::create_directories(folder);
    platform::DataFolder::SetRoot(folder);
    platform::Log::SetQuiet(true);
}

// Nothing changes: updates and routines only.
void BM_MineSweeperIdleFrame(benchmark::State& state) {
    Setup();
    World world(1280, 720);
    for (auto _ : state) {
        world.Step();
        benchmark::DoNotOptimize(world.engine.Draw(false));
    }
}
BENCHMARK(BM_MineSweeperIdleFrame)->Unit(benchmark::kMicrosecond);

// A flag goes on or off each frame: the tiles are set again and the frame is drawn.
void BM_MineSweeperFlagFrame(benchmark::State& state) {
    Setup();
    World world(int(state.range(0)), int(state.range(1)));
    auto* game = world.window->game;
    game->operation = MiniGame::MineSweeper::Operation::PlaceFlag;
    int i = 0;
    for (auto _ : state) {
        game->Flag(game->GetCell(i % game->width, (i / game->width) % game->height));
        ++i;
        world.Step();
        benchmark::DoNotOptimize(world.engine.Draw(false));
    }
}
BENCHMARK(BM_MineSweeperFlagFrame)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);

// Everything drawn again, as after the screen changes.
void BM_MineSweeperRedraw(benchmark::State& state) {
    Setup();
    World world(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(world.engine.Draw(true));
}
BENCHMARK(BM_MineSweeperRedraw)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
