// The server simulation's costs: a resume that replays 20 saved errors and opens their windows, the
// offline-slice loop of a ten-year absence, and the frame cost with the server window and 20 error windows
// open (layout and drawing on the offscreen software renderer, and one frame of updates). Printed, never
// asserted; aims: a resume under 5 ms and a frame under 1 ms at 1280x720, in a release build.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bench/BenchMain.h"
#include "desktop/Game.h"
#include "errors/ErrorControl.h"
#include "model/ConfigGlobal.h"
#include "model/Data.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiTree.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"
#include "server/ServerRunManager.h"

namespace {

// The whole game on a finished-tutorial install, its server running with 20 saved errors of score 5 (a
// total of 100: at the threshold, not above it).
struct Game20 {
    explicit Game20(int w = 1280, int h = 720) : renderer(w, h) {
        folder = std::filesystem::temp_directory_path() / ("sitter-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "prefs.json") << R"({"Version": "2.34"})";
        engine = std::make_unique<platform::Engine>(
            std::make_unique<platform::VirtualClock>(*platform::Clock::ParseUtc("2026-01-01T12:00:00Z")), 1);
        engine->SetScreen({float(w), float(h)});
        engine->SetRenderer(&renderer);
        nlohmann::json errors = nlohmann::json::array();
        const int kinds[] = {3, 4, 7};
        for (int i = 0; i < 20; ++i)
            errors.push_back({{"id", kinds[i % 3]}, {"x", -400 + 40 * i}, {"y", -220 + 20 * i}});
        std::ofstream(folder / "data_server.json") << nlohmann::json{
            {"hasRecord", true},
            {"serverStarted", true},
            {"serverStartDate", "2026-01-01T09:00:00Z"},
            {"lastSolveDate", "2026-01-01T12:00:00Z"},
            {"isBlueScreen", false},
            {"blueScreenDate", ""},
            {"errors", errors}}.dump(2);
        platform::DataFolder::SetRoot(folder);
        platform::Prefs::Reload();
        Game::LoadMainScene();
        Frames(1);
        engine->Pause(false);
        Frames(30);  // past the fade-ins
    }
    ~Game20() {
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->GetClock().Advance(std::chrono::duration<double>(1.0 / 60));
            engine->Tick(1.0f / 60, engine->GetTime().realtimeSinceStartup + 1.0 / 60);
        }
    }
    size_t OpenErrors() {
        return ServerRunManager::Instance().serverRunLogic.errorManager.ErrorControls().size();
    }

    std::filesystem::path folder;
    platform::OffscreenRenderer renderer;
    std::unique_ptr<platform::Engine> engine;
};

void ResumeWith20SavedErrors(benchmark::State& state) {
    Game20 game;
    for (auto _ : state) {
        // A return from the background with no slice due: the 20 saved errors are replayed, their windows
        // reopened at their places, the file written, and their first frame run.
        ServerRunManager::Instance().OnGameResume();
        game.Frames(1);
        state.PauseTiming();
        game.Frames(1);  // the replaced windows go
        state.ResumeTiming();
    }
    state.counters["windows"] = double(game.OpenErrors());
}

void TenYearsOfSlices(benchmark::State& state) {
    Game20 game;
    ServerErrorManager manager;
    int64_t slices = 0;
    for (auto _ : state) {
        platform::Random random(uint64_t(state.iterations()) + 1);
        manager.totalErrorScore = 0;
        ServerRunLogic::SliceRoll roll = ServerRunLogic::RollSlices(315360000, manager, random);
        slices += roll.slices;
        benchmark::DoNotOptimize(roll.crashed);
    }
    state.counters["slices"] = benchmark::Counter(double(slices), benchmark::Counter::kAvgIterations);
}

void DrawServerAnd20Errors(benchmark::State& state) {
    Game20 game(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(game.engine->Draw(true));
    state.counters["pictures"] = double(platform::UiTree::KeptPictures());  // windows kept whole
    state.counters["windows"] = double(game.OpenErrors());
}

void UpdateFrameServerAnd20Errors(benchmark::State& state) {
    Game20 game;
    for (auto _ : state) game.Frames(1);
    state.counters["windows"] = double(game.OpenErrors());
}

}  // namespace

BENCHMARK(ResumeWith20SavedErrors)->Unit(benchmark::kMillisecond);
BENCHMARK(TenYearsOfSlices)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawServerAnd20Errors)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateFrameServerAnd20Errors)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // "--screenshot FILE": writes the measured picture (1280 x 720).
    return RunBenchmarks(argc, argv, [](const char* file) {
        Game20 game;
        game.engine->Draw(true);
        game.renderer.SaveScreenshot(file);
    });
}
