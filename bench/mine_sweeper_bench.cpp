// The cost of a frame with the mine sweeper's window open on the desktop: an idle frame, a frame in
// which a flag goes on or off (the board's tiles change and the frame is drawn), and a full redraw.
#include "bench/BenchMain.h"
#include "desktop/Game.h"
#include "foundation/UIManager.h"
#include "minigames/mine_sweeper/MineSweeperGame.h"
#include "minigames/mine_sweeper/UIMiniGameMineSweeper.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/resources/Resources.h"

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
    platform::OffscreenRenderer renderer;
    UIMiniGameMineSweeper* window = nullptr;
    double t = 0;
};

// Nothing changes: updates and routines only.
void BM_MineSweeperIdleFrame(benchmark::State& state) {
    World world(1280, 720);
    for (auto _ : state) {
        world.Step();
        benchmark::DoNotOptimize(world.engine.Draw(false));
    }
}
BENCHMARK(BM_MineSweeperIdleFrame)->Unit(benchmark::kMicrosecond);

// A flag goes on or off each frame: the tiles are set again and the frame is drawn.
void BM_MineSweeperFlagFrame(benchmark::State& state) {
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
    World world(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(world.engine.Draw(true));
}
BENCHMARK(BM_MineSweeperRedraw)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // "--screenshot FILE": writes the measured window (1280 x 720).
    return RunBenchmarks(argc, argv, [](const char* file) {
        World world(1280, 720);
        world.renderer.SaveScreenshot(file);
    });
}
