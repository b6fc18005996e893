#include <fmt/format.h>
#include <gtest/gtest.h>

#include "minigames/block_puzzle/BlockGame.h"
#include "minigames/block_puzzle/BlockGameOperation.h"
#include "minigames/block_puzzle/GameDifficulty.h"
#include "minigames/block_puzzle/GameLogic.h"
#include "platform/input/Camera.h"
#include "platform/input/WorldTransform.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Canvas.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace MiniGame::Block;

namespace {
// The play scene at the world origin under a camera that shows one world unit per pixel.
class GameOperationDragTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::DataFolder::SetRoot(data.path);
        platform::Prefs::Reload();
        platform::Prefs::SetInt("FTUE:MiniGameBlock:Common", 1);
        Instantiate("Camera", R"({"components": [{"type": "Camera", "orthographicSize": 360}]})");
        Instantiate("Block", R"({"components": [{"type": "BlockGame"}, {"type": "GameDifficulty"}]})");
        ConfigBlockSet dot;
        dot.line0[0] = true;
        GameDifficulty::Instance->SetData({dot}, {{GameDifficultyData{{{{{1}}, 0}}}}});
        platform::Node* scene =
            platform::Templates::Instantiate("Prefabs/Game/MiniGameBlockPuzzleSceneRoot", &Root());
        scene->SetLocalScale({0.5f, 0.5f, 1});
        logic = scene->GetComponent<GameLogic>();
        Game::Instance->gameLogic = logic;
        logic->GameStart(nullptr);
        Frames(2);
        op = GameOperation::Instance;
        ASSERT_TRUE(op);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        platform::Prefs::Reload();
        platform::DataFolder::SetRoot(".");
    }
    // The screen point (origin bottom-left) of a node of the play scene.
    platform::Vec2 ScreenOf(const platform::Node& n) {
        const platform::Vec3 w = platform::WorldTransform::Position(n);
        return platform::Camera::Main()->WorldToScreen({w.x, w.y});
    }
    platform::TouchGesture At(platform::TouchGesture::Phase phase, platform::Vec2 p, bool cancelled = false) {
        platform::TouchGesture g;
        g.phase = phase;
        g.position = p;
        g.cancelled = cancelled;
        return g;
    }
    // Where the finger goes for a single cell to float over board cell (x, y): two and a half cells lower.
    platform::Vec2 FingerFor(int x, int y) {
        const platform::Vec2 c = ScreenOf(*logic->blockArea->grids[x][y]->GetNode());
        return {c.x, c.y - 2.5f * 64 * 0.5f};
    }
    BlockSet& Slot(int i) { return *logic->refreshArea->blockSets[i]; }
    // The cells of a piece that are on screen, as a shape.
    static BlockShape ShownCells(const BlockSet& piece) {
        BlockShape shown{};
        const platform::Node* node = piece.GetNode();
        for (size_t y = 0; y < 5 && y < node->ChildCount(); ++y)
            for (size_t x = 0; x < 5 && x < node->Child(y)->ChildCount(); ++x)
                shown[x][y] = node->Child(y)->Child(x)->ActiveInHierarchy();
        return shown;
    }

    TempFolder data;
    GameLogic* logic = nullptr;
    GameOperation* op = nullptr;
};
}  // namespace

TEST_F(GameOperationDragTest, DropLandsOnTheCellUnderTheFloatingPiece) {
    using P = platform::TouchGesture::Phase;
    op->OnTouchDown(At(P::Down, ScreenOf(*Slot(0).GetNode())));
    ASSERT_TRUE(op->isDraging);
    EXPECT_FALSE(Slot(0).GetNode()->ActiveSelf());
    op->OnSwipe(At(P::Swipe, FingerFor(6, 3)));
    EXPECT_TRUE(op->highLightBlockSet->GetNode()->ActiveSelf());
    // The game's first drag: the landing preview and the floating piece show the piece's cells.
    EXPECT_EQ(ShownCells(*op->highLightBlockSet), Slot(0).data);
    EXPECT_EQ(ShownCells(*op->dragingBlockSet), Slot(0).data);
    EXPECT_EQ(op->gameAreaPointX, 6);
    EXPECT_EQ(op->gameAreaPointY, 3);
    // A second finger going down meanwhile is ignored.
    op->OnTouchDown(At(P::Down, ScreenOf(*Slot(1).GetNode())));
    EXPECT_EQ(op->currentSelectRefreshBlockSet, &Slot(0));
    EXPECT_TRUE(Slot(1).GetNode()->ActiveSelf());
    op->OnTouchUp(At(P::Up, FingerFor(6, 3)));
    EXPECT_FALSE(op->isDraging);
    EXPECT_TRUE(logic->blockArea->blockPlaced[6][3]);
    EXPECT_FALSE(Slot(0).GetNode()->ActiveSelf());
    EXPECT_EQ(op->gameAreaPointX, -1);
}

TEST_F(GameOperationDragTest, PieceGoesBackWhenTheDropCannotBe) {
    using P = platform::TouchGesture::Phase;
    // Released off the board.
    op->OnTouchDown(At(P::Down, ScreenOf(*Slot(1).GetNode())));
    op->OnSwipe(At(P::Swipe, {5, 5}));
    EXPECT_FALSE(op->highLightBlockSet->GetNode()->ActiveSelf());
    op->OnTouchUp(At(P::Up, {5, 5}));
    EXPECT_TRUE(Slot(1).GetNode()->ActiveSelf());
    // Cut off over a cell where it fits (focus lost): no drop either.
    op->OnTouchDown(At(P::Down, ScreenOf(*Slot(1).GetNode())));
    op->OnSwipe(At(P::Swipe, FingerFor(4, 4)));
    EXPECT_TRUE(op->highLightBlockSet->GetNode()->ActiveSelf());
    op->OnTouchUp(At(P::Up, FingerFor(4, 4), true));
    EXPECT_TRUE(Slot(1).GetNode()->ActiveSelf());
    EXPECT_EQ(logic->blockArea->PlacedCount(), 0);
    // A dark piece can't be picked up; with touches off nothing can.
    Slot(2).SetCanPlaceToAnywhere(false);
    op->OnTouchDown(At(P::Down, ScreenOf(*Slot(2).GetNode())));
    EXPECT_FALSE(op->isDraging);
    op->isEnable = false;
    op->OnTouchDown(At(P::Down, ScreenOf(*Slot(1).GetNode())));
    EXPECT_FALSE(op->isDraging);
}

namespace {
struct ScaleCase {
    const char* name;
    platform::Vec2 screen;
    platform::Vec2 canvas;  // the reference resolution
    float match;
    float cameraSize;  // the main camera's orthographic size
    float scaledFactor;
};

// The play scene scaled like a canvas (one play unit to one layout unit) and seen by the main camera.
class GameOperationScaleTest : public EngineFixture, public ::testing::WithParamInterface<ScaleCase> {};
}  // namespace

TEST_P(GameOperationScaleTest, TouchUnitsAreTheCanvasLayoutUnits) {
    const ScaleCase& c = GetParam();
    engine->SetScreen(c.screen);
    Instantiate("Camera", fmt::format(R"({{"components": [{{"type": "Camera", "orthographicSize": {}}}]}})",
                                      c.cameraSize));
    platform::Node* canvasNode =
        Instantiate("Canvas", fmt::format(R"({{"components": [{{"type": "Canvas", "referenceResolution": [{}, {}],
                                          "match": {}}}]}})",
                                          c.canvas.x, c.canvas.y, c.match));
    const float unit = canvasNode->GetComponent<platform::Canvas>()->ScaleFactor(c.screen, engine->Density());
    const float k = unit / platform::Camera::Main()->PixelsPerUnit(c.screen);
    platform::Node* scene =
        platform::Templates::Instantiate("Prefabs/Game/MiniGameBlockPuzzleSceneRoot", &Root());
    ASSERT_TRUE(scene);
    scene->SetLocalScale({k, k, 1});
    Frames(1);
    GameOperation* op = GameOperation::Instance;
    ASSERT_TRUE(op);
    EXPECT_FLOAT_EQ(op->scaledFactor, c.scaledFactor);
    const platform::Vec2 centre = op->ScreenPosToStandardPos({c.screen.x / 2, c.screen.y / 2});
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.y, 0);
    const platform::Vec2 corner = op->ScreenPosToStandardPos({0, 0});
    EXPECT_FLOAT_EQ(corner.x, -c.screen.x / 2 * c.scaledFactor);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GameOperationScaleTest,
    ::testing::Values(ScaleCase{"PortraitPhoneByWidth", {720, 1280}, {1080, 1920}, 0, 640, 1.5f},
                      ScaleCase{"PortraitPhoneSmallCamera", {720, 1280}, {1080, 1920}, 0, 5, 1.5f},
                      ScaleCase{"WideScreenByHeight", {2560, 1440}, {1280, 720}, 1, 5, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });
