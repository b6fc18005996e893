// The cost of the main scene: an idle frame (nothing changed, nothing drawn) and a full redraw.
#include "bench/BenchMain.h"
#include "desktop/Game.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiTree.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Label.h"

namespace {

struct World {
    World(int w, int h)
        : engine(std::make_unique<platform::VirtualClock>(std::chrono::system_clock::now()), 1),
          renderer(w, h) {
        engine.SetScreen({float(w), float(h)});
        engine.SetRenderer(&renderer);
        Game::LoadMainScene();
        engine.Tick(1.f / 60, 0);
        engine.Draw(true);
    }
    platform::Engine engine;
    platform::OffscreenRenderer renderer;
};

// What an idle desktop costs per frame tick: updates and routines, no drawing.
void BM_IdleFrame(benchmark::State& state) {
    World world(1280, 720);
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60;
        world.engine.Tick(1.f / 60, t);
        benchmark::DoNotOptimize(world.engine.Draw(false));
    }
}
BENCHMARK(BM_IdleFrame);

// The taskbar clock turning a minute on the still desktop: the layout pass and the redraw of the changed
// rectangle only (software drawing keeps the rest of the picture).
void BM_ClockTextChange(benchmark::State& state) {
    World world(int(state.range(0)), int(state.range(1)));
    platform::Node* field = world.engine.GetScene().Root().FindDescendant("timeText");
    auto* clock = field ? field->GetComponent<platform::Label>() : nullptr;
    if (!clock) {
        state.SkipWithError("no taskbar clock in the main scene");
        return;
    }
    bool odd = false;
    size_t drawn = 0;
    for (auto _ : state) {
        clock->SetText((odd = !odd) ? "12:01" : "12:02");
        benchmark::DoNotOptimize(world.engine.Draw(false));
        drawn = world.engine.DrawnRects().size();
    }
    state.counters["rects"] = double(drawn);  // 0: the whole screen was drawn
}
BENCHMARK(BM_ClockTextChange)->Args({2340, 1080})->Unit(benchmark::kMicrosecond);

// A full redraw of the desktop in software, as after any visible change.
void BM_Redraw(benchmark::State& state) {
    World world(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(world.engine.Draw(true));
    state.counters["pictures"] = double(platform::UiTree::KeptPictures());  // windows kept whole
}
BENCHMARK(BM_Redraw)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // "--screenshot FILE": writes the measured desktop (1280 x 720).
    return RunBenchmarks(argc, argv, [](const char* file) {
        World world(1280, 720);
        world.renderer.SaveScreenshot(file);
    });
}
