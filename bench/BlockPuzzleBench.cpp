// The block puzzle's costs: the "can this piece fit anywhere" check for the three offered pieces on a
// crowded board (when some fit late and when none fits: the full scan), and the frame cost while a piece
// is dragged over the board (touch move, one frame of updates, layout and drawing of what changed on the
// offscreen software renderer, at 1280 x 720 and 2340 x 1080). Printed, not asserted.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>

#include "bench/BenchMain.h"
#include "minigames/block_puzzle/BlockGame.h"
#include "minigames/block_puzzle/BlockGameOperation.h"
#include "minigames/block_puzzle/BlockShape.h"
#include "minigames/block_puzzle/GameDifficulty.h"
#include "minigames/block_puzzle/GameLogic.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Camera.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/services/DataFolder.h"
#include "platform/twod/WorldView.h"

using namespace MiniGame::Block;

namespace {

BlockShape Shape(const std::vector<std::string>& rows) {
    BlockShape s{};
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) s[x][y] = rows[y][x] == '#';
    int w, h;
    BlockShapeOps::ResetDataToCenter(s, w, h);
    return s;
}

// 57 of 81 cells taken, no line or sub-area full; the free cells are scattered in short runs.
const std::vector<std::string> kCrowded = {
    "##.##.###", "#.###.#.#", "###.####.", ".##.#.###", "##.###.##",
    "#.##.##.#", "####..##.", ".#.####.#", "##.#.#.##",
};

BoardCells Crowded() {
    BoardCells b{};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) b[x][y] = kCrowded[y][x] == '#';
    return b;
}

void FitsAnywhere_SomeFit(benchmark::State& state) {
    const BoardCells board = Crowded();
    const BlockShape pieces[] = {Shape({"##"}), Shape({"#", "#"}), Shape({"#.", ".#"})};
    for (auto _ : state) {
        int fit = 0;
        for (const BlockShape& p : pieces) fit += GameUtil::CanPlaceAnywhere(board, p) ? 1 : 0;
        benchmark::DoNotOptimize(fit);
    }
}

void FitsAnywhere_NoneFits(benchmark::State& state) {
    const BoardCells board = Crowded();
    const BlockShape pieces[] = {Shape({"###", "###", "###"}), Shape({"#####"}), Shape({"#.", "#.", "##"})};
    for (auto _ : state) {
        int fit = 0;
        for (const BlockShape& p : pieces) fit += GameUtil::CanPlaceAnywhere(board, p) ? 1 : 0;
        benchmark::DoNotOptimize(fit);
    }
}

// The play scene in a window-sized UI node on a desk of this size (laid out as on 1280 x 720, scaled to the
// screen's height), with a piece held over a crowded board.
struct DragScene {
    explicit DragScene(int w = 1280, int h = 720) : renderer(w, h), size{float(w), float(h)} {
        dataDir = std::filesystem::temp_directory_path() / "sitter-block-bench";
        std::filesystem::create_directories(dataDir);
        platform::DataFolder::SetRoot(dataDir);
        engine = std::make_unique<platform::Engine>(
            std::make_unique<platform::VirtualClock>(*platform::Clock::ParseUtc("2026-01-01T12:00:00Z")), 1);
        engine->SetScreen(size);
        engine->SetRenderer(&renderer);
        auto desk = nlohmann::json::parse(R"({"children": [
            {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 360}]},
            {"name": "BlockGame", "components": [{"type": "BlockGame"}, {"type": "BlockConfigGlobal", "totalRandSetCount": 34},
                                                 {"type": "GameDifficulty"}]},
            {"name": "Canvas", "components": [{"type": "Canvas", "match": 1}, {"type": "Image", "color": "#008080"}],
             "children": [{"name": "window", "rect": {"preset": "top", "pos": [0, 24], "size": [404, 612]},
                           "components": [{"type": "Bevel", "style": "window"}],
                           "children": [{"name": "playArea", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                                      "pos": [0, 262], "size": [2, 2]}}]}]}]})");
        platform::Node* root =
            platform::Templates::Instantiate(platform::Templates::FromJson("Desk", desk), nullptr);
        platform::Node* playArea = root->Find("Canvas/window/playArea");
        platform::Node* scene =
            platform::Templates::Instantiate("Prefabs/Game/MiniGameBlockPuzzleSceneRoot", playArea);
        scene->SetLocalScale({0.625f, 0.625f, 1});
        logic = scene->GetComponent<GameLogic>();
        Game::Instance->gameLogic = logic;
        logic->GameStart(nullptr);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (kCrowded[y][x] == '#') logic->PlaceBlockEdit(x, y);
        logic->refreshArea->blockSets[0]->ApplyConfig(ConfigBlockSet::FromShape(Shape({"##"})), 0);
        logic->CheckBlockSetsCanPlaceAnyWhere();
        Frames(2);
        engine->Draw(true);
        // The finger goes down on the first piece on offer, wherever the scene shows it.
        const std::optional<platform::Rect> piece =
            platform::WorldView::ScreenBounds(*logic->refreshArea->blockSets[0]->GetNode());
        platform::TouchGesture g;
        if (piece) g.position = platform::Camera::PixelToScreen(piece->Center(), size);
        GameOperation::Instance->OnTouchDown(g);
    }
    ~DragScene() {
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->GetClock().Advance(std::chrono::duration<double>(1.0 / 60));
            engine->Tick(1.0f / 60, engine->GetTime().realtimeSinceStartup + 1.0 / 60);
        }
    }
    // One frame of a drag: the finger moves, the frame ticks and the changed picture is drawn.
    void DragFrame(int i) {
        platform::TouchGesture g;
        g.phase = platform::TouchGesture::Phase::Swipe;
        g.position = At(float(470 + (i * 7) % 340), float(260 + (i * 5) % 300));
        GameOperation::Instance->OnSwipe(g);
        Frames(1);
        engine->Draw();
    }
    // A finger's point (origin bottom-left) for a point of the 1280 x 720 desk given from its top-left.
    platform::Vec2 At(float x, float fromTop) const {
        const float k = size.y / 720;
        return {size.x / 2 + (x - 640) * k, size.y - fromTop * k};
    }
    platform::OffscreenRenderer renderer;
    platform::Vec2 size;
    std::unique_ptr<platform::Engine> engine;
    std::filesystem::path dataDir;
    GameLogic* logic = nullptr;
};

void DragFrame(benchmark::State& state) {
    DragScene scene(int(state.range(0)), int(state.range(1)));
    int i = 0;
    for (auto _ : state) scene.DragFrame(i++);
    state.counters["dragging"] = GameOperation::Instance && GameOperation::Instance->isDraging ? 1 : 0;
}

}  // namespace

BENCHMARK(FitsAnywhere_SomeFit)->Unit(benchmark::kNanosecond);
BENCHMARK(FitsAnywhere_NoneFits)->Unit(benchmark::kNanosecond);
BENCHMARK(DragFrame)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // "--screenshot FILE": writes the picture of the measured drag.
    return RunBenchmarks(argc, argv, [](const char* file) {
        DragScene scene;
        scene.DragFrame(20);
        scene.engine->Draw(true);
        scene.renderer.SaveScreenshot(file);
    });
}
