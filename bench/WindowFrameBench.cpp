// The frame cost with 25 open desktop windows (copies of the widget gallery's windows, cascaded over the
// desk): the layout pass plus drawing on the offscreen software renderer, and one frame of updates.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "bench/BenchMain.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiTree.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"

namespace {

constexpr int kWindows = 25;

// The engine gets a plain pointer to `renderer`, so `renderer` is declared first: members are
// destroyed in reverse order, and the engine goes before the renderer it draws with.
struct Desk {
    Desk(int w, int h) : renderer(w, h) {
        engine = std::make_unique<platform::Engine>(
            std::make_unique<platform::VirtualClock>(*platform::Clock::ParseUtc("2026-01-01T12:00:00Z")), 1);
        engine->SetScreen({float(w), float(h)});
        engine->SetRenderer(&renderer);
        std::ifstream in(SITTER_GALLERY_TEMPLATE);
        std::stringstream text;
        text << in.rdbuf();
        auto gallery = platform::Templates::FromJson("UI/WidgetGallery", nlohmann::json::parse(text.str()));
        platform::Node* canvas = platform::Templates::Instantiate(
            platform::Templates::FromJson(
                "Desk",
                nlohmann::json::parse(
                    R"({"components": [{"type": "Canvas", "match": 1}, {"type": "Image", "color": "#008080"}]})")),
            nullptr);
        platform::Node* source = platform::Templates::Instantiate(gallery, canvas);
        std::vector<platform::Node*> windows;
        for (auto& child : source->Children()) windows.push_back(child.get());
        // The index wraps round, so a gallery with fewer than 25 windows is copied again from its
        // first one. Each copy lands 34 to the right of the last and 14 further along y: copy 0 is
        // at (40, 10), copy 24 at (856, 346).
        for (int i = 0; i < kWindows; ++i) {
            platform::Node* copy = platform::Templates::Copy(*windows[size_t(i) % windows.size()], canvas);
            copy->SetAnchoredPosition({float(40 + 34 * i), float(10 + 14 * i)});
        }
        // Must come after the copying, since `windows` holds plain pointers to children that the
        // source owns.
        source->Destroy();
        Frames(30);  // past the fade-ins
    }
    // Moves the virtual clock and the engine's real time on by the same 1/60 s a frame, so 30
    // frames are half a second of game time however fast the machine runs. It only ticks; drawing
    // is left to the caller.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->GetClock().Advance(std::chrono::duration<double>(1.0 / 60));
            engine->Tick(1.0f / 60, engine->GetTime().realtimeSinceStartup + 1.0 / 60);
        }
    }
    platform::OffscreenRenderer renderer;
    std::unique_ptr<platform::Engine> engine;
};

// Nothing ticks between iterations, so the same still desk is drawn whole each time. The counters
// are read after the loop and describe what is kept then; pictures holding 460,800 pixels at 1280
// x 720 would read as 0.5 screens.
void LayoutAndDraw(benchmark::State& state) {
    Desk desk(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(desk.engine->Draw(true));
    state.counters["pictures"] = double(platform::UiTree::KeptPictures());  // windows kept as pictures
    // The pixels the pictures hold, in screens (at most one).
    state.counters["picture_screens"] =
        double(platform::UiTree::KeptPicturePixels()) / (double(state.range(0)) * double(state.range(1)));
    state.counters["windows"] = kWindows;
}

void LayoutOnly(benchmark::State& state) {
    Desk desk(1280, 720);
    for (auto _ : state) desk.engine->Layout();
}

// Ticks without drawing, so the cost of the pixels stays out of this figure.
void UpdateFrame(benchmark::State& state) {
    Desk desk(1280, 720);
    for (auto _ : state) desk.Frames(1);
}

}  // namespace

BENCHMARK(LayoutAndDraw)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(LayoutOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // "--screenshot FILE": writes the measured picture (1280 x 720).
    return RunBenchmarks(argc, argv, [](const char* file) {
        Desk desk(1280, 720);
        desk.engine->Draw(true);
        desk.renderer.SaveScreenshot(file);
    });
}
