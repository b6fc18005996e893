// The block puzzle's costs: the "can this piece fit anywhere" check for the three offered pieces on a
// crowded board (when some fit late and when none fits: the full scan), and the frame cost while a piece
// is dragged over the board (touch move, one frame of updates, layout and drawing on the offscreen
// software renderer at 1280 x 720). Printed, not asserted; the aim for the drag frame is under 1 ms in
// release.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "bench/BenchMain.h"
#include "minigames/block_puzzle/BlockGame.h"
#include "minigames/block_puzzle/BlockGameOperation.h"
#include "minigames/block_puzzle/BlockShape.h"
#include "minigames/block_puzzle/GameDifficulty.h"
#include "minigames/block_puzzle/GameLogic.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/twod/WorldView.h"
#include "platform/services/DataFolder.h"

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

// The play scene in a window-sized UI node on a 1280 x 720 desk, with a piece held over a crowded board.
struct DragScene {
    DragScene() : renderer(1280, 720) {
        dataDir = std::filesystem::temp_directory_path() / "sitter-block-bench";
        std::filesystem::create_directories(dataDir);
        platform::DataFolder::SetRoot(dataDir);
        engine = std::make_unique<platform::Engine>(
            std::make_unique<platform::VirtualClock>(*platform::Clock::ParseUtc("2026-01-01T12:00:00Z")), 1);
        engine->SetScreen({1280, 720});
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
        // The finger goes down on the first offered piece, wherever the layout puts it (gestures count y up).
        platform::TouchGesture g;
        const std::optional<platform::Rect> piece =
            platform::WorldView::ScreenBounds(*logic->refreshArea->blockSets[0]->GetNode());
        const platform::Vec2 at = piece ? piece->Center() : platform::Vec2{515, 555};
        g.position = {at.x, 720 - at.y};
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
        g.position = {float(470 + (i * 7) % 340), float(720 - (260 + (i * 5) % 300))};
        GameOperation::Instance->OnSwipe(g);
        Frames(1);
        engine->Draw();
    }
    platform::OffscreenRenderer renderer;
    std::unique_ptr<platform::Engine> engine;
    std::filesystem::path dataDir;
    GameLogic* logic = nullptr;
};

void DragFrame(benchmark::State& state) {
    DragScene scene;
    int i = 0;
    for (auto _ : state) scene.DragFrame(i++);
    state.counters["dragging"] = GameOperation::Instance && GameOperation::Instance->isDraging ? 1 : 0;
}

}  // namespace

BENCHMARK(FitsAnywhere_SomeFit)->Unit(benchmark::kNanosecond);
BENCHMARK(FitsAnywhere_NoneFits)->Unit(benchmark::kNanosecond);
BENCHMARK(DragFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // "--screenshot FILE": writes the picture of the measured drag.
    return RunBenchmarks(argc, argv, [](const char* file) {
        DragScene scene;
        scene.DragFrame(20);
        scene.engine->Draw(true);
        scene.renderer.SaveScreenshot(file);
    });
}
