// The frame cost of the FreeCell window with all 52 cards on the table, on the offscreen software renderer:
// a whole frame at rest, a frame of updates plus a whole frame while a card slides to its new place, and the
// frames a player sees, drawn only where they changed: a card tinted as it is selected (and back), and a
// card sliding.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "minigames/freecell/Card.h"
#include "minigames/freecell/CellFree.h"
#include "minigames/freecell/CellTable.h"
#include "minigames/freecell/FreeCellGame.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/services/Network.h"

namespace {

using namespace MiniGame::FreeCell;

struct Table {
    Table(int w, int h) : renderer(w, h) {
        platform::Network::SetOverride(false);
        engine = std::make_unique<platform::Engine>(
            std::make_unique<platform::VirtualClock>(*platform::Clock::ParseUtc("2026-01-01T12:00:00Z")), 1);
        engine->SetScreen({float(w), float(h)});
        engine->SetRenderer(&renderer);
        platform::Templates::Instantiate(
            platform::Templates::FromJson("Camera",
                                          nlohmann::json::parse(R"({"components": [{"type": "Camera"}]})")),
            nullptr);
        platform::Node* canvas = platform::Templates::Instantiate(
            platform::Templates::FromJson(
                "Desk", nlohmann::json::parse(
                            R"({"components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                    "match": 1}, {"type": "Image", "color": "#008080"}]})")),
            nullptr);
        platform::Templates::Instantiate("UI/UIMiniGameFreeCell", canvas);
        Frames(30);  // past the fade-in and the deal
        game = Game::Instance;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->GetClock().Advance(std::chrono::duration<double>(1.0 / 60));
            engine->Tick(1.0f / 60, engine->GetTime().realtimeSinceStartup + 1.0 / 60);
        }
    }
    // Sends the uncovered card of the first column to a free cell, or back, so that it slides.
    void Slide() {
        CellFree* free = game->cellFrees[0];
        CellTable* column = game->cellTables[0];
        if (Card* parked = free->Top())
            column->MoveCardToCell(parked);
        else
            free->MoveCardToCell(column->Top());
    }
    platform::OffscreenRenderer renderer;
    std::unique_ptr<platform::Engine> engine;
    Game* game = nullptr;
};

void DrawAtRest(benchmark::State& state) {
    Table table(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(table.engine->Draw(true));
    state.counters["cards"] = 52;
}

void FrameWithASlide(benchmark::State& state) {
    Table table(int(state.range(0)), int(state.range(1)));
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 6 == 0) table.Slide();  // a new slide before the last one lands
        table.Frames(1);
        benchmark::DoNotOptimize(table.engine->Draw(true));
    }
    state.counters["cards"] = 52;
}

// A card is selected or let go each frame: its tint changes and the frame is drawn where it changed.
void CardTintedInParts(benchmark::State& state) {
    Table table(int(state.range(0)), int(state.range(1)));
    Card* card = table.game->cellTables[0]->Top();
    bool selected = false;
    for (auto _ : state) {
        selected = !selected;
        card->SetTint(selected ? Game::SelectedTint : Game::NormalTint);
        table.Frames(1);
        benchmark::DoNotOptimize(table.engine->Draw());
    }
}

// A card slides to a free cell and back, each frame drawn where it changed.
void SlideInParts(benchmark::State& state) {
    Table table(int(state.range(0)), int(state.range(1)));
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 12 == 0) table.Slide();  // lands after 9 frames, then rests a little
        table.Frames(1);
        benchmark::DoNotOptimize(table.engine->Draw());
    }
}

}  // namespace

BENCHMARK(DrawAtRest)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithASlide)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(CardTintedInParts)->Args({2340, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(SlideInParts)->Args({2340, 1080})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // "--screenshot FILE": writes the measured picture (1280 x 720, a slide half way).
    return RunBenchmarks(argc, argv, [](const char* file) {
        Table table(1280, 720);
        table.Slide();
        table.Frames(4);
        table.engine->Draw(true);
        table.renderer.SaveScreenshot(file);
    });
}
