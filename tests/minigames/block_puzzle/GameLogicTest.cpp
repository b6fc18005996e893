#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/block_puzzle/BlockArea.h"
#include "minigames/block_puzzle/BlockConfigGlobal.h"
#include "minigames/block_puzzle/BlockFTUEManager.h"
#include "minigames/block_puzzle/BlockGameOperation.h"
#include "minigames/block_puzzle/GameDifficulty.h"
#include "minigames/block_puzzle/GameLogic.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace MiniGame::Block;

namespace {
ConfigBlockSet Config(const std::vector<std::string>& rows) {
    ConfigBlockSet c;
    BlockShape s{};
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) s[x][y] = rows[y][x] == '#';
    return ConfigBlockSet::FromShape(s);
}

// The real play scene with a difficulty whose catalogue and weights the test sets.
class GameLogicTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::DataFolder::SetRoot(data.path);
        platform::Prefs::Reload();
        platform::Prefs::SetInt("FTUE:MiniGameBlock:Common", 1);
        FTUEManager::ResetInstanceForTests();
        Instantiate("Difficulty", R"({"components": [{"type": "GameDifficulty"}]})");
        difficulty = GameDifficulty::Instance;
        ASSERT_TRUE(difficulty);
        // 0: a single cell, 1: a pair, 2: a bar of three.
        difficulty->SetData({Config({"#"}), Config({"##"}), Config({"###"})},
                            {{GameDifficultyData{{{{{0, 1, 1}}, 0}}}}});
        platform::Node* scene =
            platform::Templates::Instantiate("Prefabs/Game/MiniGameBlockPuzzleSceneRoot", &Root());
        ASSERT_TRUE(scene);
        logic = scene->GetComponent<GameLogic>();
        ASSERT_TRUE(logic);
        logic->GameStart(nullptr);
    }
    void TearDown() override {
        FTUEManager::ResetInstanceForTests();
        EngineFixture::TearDown();
        platform::Prefs::Reload();
        platform::DataFolder::SetRoot(".");
    }
    BlockSet& Slot(int i) { return *logic->refreshArea->blockSets[i]; }
    void Fill(const std::vector<std::string>& rows) {
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                if ((rows[y][x] == '#') != logic->blockArea->blockPlaced[x][y]) logic->PlaceBlockEdit(x, y);
    }

    TempFolder data;
    GameDifficulty* difficulty = nullptr;
    GameLogic* logic = nullptr;
};
}  // namespace

// The board's anchors follow the layout rule and the sub-area numbering.
TEST_F(GameLogicTest, AnchorsFollowTheBoardLayout) {
    BlockArea& area = *logic->blockArea;
    EXPECT_EQ(area.grids[4][7], area.blockSubAreas[7]->grids[1][1]);
    EXPECT_EQ(area.grids[8][0], area.blockSubAreas[2]->grids[2][0]);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            platform::Node* n = area.grids[x][y]->GetNode();
            const platform::Vec3 p = n->LocalPosition() + n->Parent()->LocalPosition();
            EXPECT_EQ(p.x, 64.f * (x - 4)) << x << "," << y;
            EXPECT_EQ(p.y, 64.f * (4 - y)) << x << "," << y;
        }
    // A placed block's picture lives exactly as long as the occupied mark.
    area.PlaceBlock(3, 5);
    ASSERT_TRUE(area.blocks[3][5].Get());
    EXPECT_EQ(area.blocks[3][5]->GetNode()->Parent(), area.grids[3][5]->GetNode());
    area.RemoveBlock(3, 5);
    EXPECT_FALSE(area.blockPlaced[3][5]);
    EXPECT_FALSE(area.blocks[3][5].Get());
}

TEST_F(GameLogicTest, ThirdPlacementDealsANewRound) {
    EXPECT_EQ(logic->round, 0);
    for (int i = 0; i < 3; ++i) Slot(i).ApplyConfig(Config({"#"}), 0);
    EXPECT_TRUE(logic->PlaceBlockSet(0, 0, &Slot(1)));
    EXPECT_FALSE(logic->refreshArea->SlotShown(1));
    EXPECT_EQ(logic->gameScore->score, 1);
    EXPECT_FALSE(logic->PlaceBlockSet(0, 0, &Slot(0)));  // occupied: refused, nothing changes
    EXPECT_TRUE(logic->refreshArea->SlotShown(0));
    EXPECT_TRUE(logic->PlaceBlockSet(2, 0, &Slot(0)));
    EXPECT_EQ(logic->roundOpearation, 2);
    EXPECT_TRUE(logic->PlaceBlockSet(4, 0, &Slot(2)));
    EXPECT_EQ(logic->round, 1);
    EXPECT_EQ(logic->roundOpearation, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(logic->refreshArea->SlotShown(i)) << i;
    EXPECT_EQ(logic->gameScore->score, 3);
}

// Lost when what is still on offer fits nowhere, though other slots are empty; the loss is counted at once.
TEST_F(GameLogicTest, LostWhenTheRemainingPiecesFitNowhere) {
    std::vector<std::string> rows;
    for (int y = 0; y < 9; ++y) rows.push_back(y % 2 ? "#.#.#.#.#" : ".#.#.#.#.");
    Fill(rows);
    // Every second cell is free: a single cell fits, a pair and a bar of three do not.
    Slot(0).ApplyConfig(Config({"#"}), 0);
    Slot(1).ApplyConfig(Config({"##"}), 0);
    Slot(2).ApplyConfig(Config({"###"}), 0);
    EXPECT_FALSE(logic->CheckBlockSetsCanPlaceAnyWhere());
    EXPECT_TRUE(Slot(0).canPlaceToAnywhere());
    EXPECT_FALSE(Slot(1).canPlaceToAnywhere());
    EXPECT_FALSE(logic->CheckGameFail());
    // Once the single cell is placed, the pair and the bar remain and fit nowhere.
    EXPECT_TRUE(logic->PlaceBlockSet(2, 0, &Slot(0)));
    EXPECT_TRUE(logic->CheckGameFail());
    EXPECT_EQ(platform::Prefs::GetInt("HistoryPlayCount"), 1);
}

// Re-drawing for a piece that fits nowhere tries each weighted shape in each mirroring at most once.
TEST_F(GameLogicTest, RefreshForPiecesThatFitNowhereIsBounded) {
    std::vector<std::string> rows;
    for (int y = 0; y < 9; ++y) rows.push_back(y % 2 ? "#.#.#.#.#" : ".#.#.#.#.");
    Fill(rows);
    for (int i = 0; i < 3; ++i) Slot(i).ApplyConfig(Config({"##"}), 0);
    EXPECT_FALSE(logic->CheckBlockSetsCanPlaceAnyWhere());
    // This round weighs only the pair and the bar: nothing can fit, the pieces stay dark.
    logic->RefreshBlockSetNoWhereToPlace();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Slot(i).canPlaceToAnywhere()) << i;
    // With the single cell weighted, each dark piece gets a shape that fits and lights up.
    difficulty->SetData({Config({"#"}), Config({"##"}), Config({"###"})},
                        {{GameDifficultyData{{{{{1, 50, 50}}, 0}}}}});
    difficulty->Init();
    difficulty->SetCurrentRound(0);
    logic->RefreshBlockSetNoWhereToPlace();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Slot(i).canPlaceToAnywhere()) << i;
        EXPECT_EQ(Slot(i).totalBlock, 1);
    }
}

TEST_F(GameLogicTest, ComboAcrossPlacements) {
    Fill({".........", ".........", ".........", ".........", ".........", ".........", "###.#####",
          "###.#####", "........."});
    for (int i = 0; i < 3; ++i) Slot(i).ApplyConfig(Config({"#"}), 0);
    EXPECT_TRUE(logic->PlaceBlockSet(3, 6, &Slot(0)));  // row 6: 1 + 9
    EXPECT_EQ(logic->comboClearCount, 1);
    EXPECT_EQ(logic->gameScore->score, 10);
    EXPECT_TRUE(logic->PlaceBlockSet(3, 7, &Slot(1)));  // row 7, second in a row: 1 + 9 + 10
    EXPECT_EQ(logic->gameScore->score, 30);
    EXPECT_TRUE(logic->PlaceBlockSet(0, 0, &Slot(2)));  // nothing: the chain breaks
    EXPECT_EQ(logic->comboClearCount, 0);
    EXPECT_EQ(logic->gameScore->score, 31);
}

TEST_F(GameLogicTest, EditModeTogglesCellsWithoutScoring) {
    logic->PlaceBlockEdit(4, 4);
    EXPECT_TRUE(logic->blockArea->blockPlaced[4][4]);
    logic->PlaceBlockEdit(4, 4);
    EXPECT_FALSE(logic->blockArea->blockPlaced[4][4]);
    logic->PlaceBlockEdit(9, 4);
    logic->PlaceBlockEdit(-1, 0);
    EXPECT_EQ(logic->blockArea->PlacedCount(), 0);
    EXPECT_EQ(logic->gameScore->score, 0);
}

TEST(BlockSetTest, DarkBeforeThePictureExistsDoesNothing) {
    BlockSet loose;
    loose.SetDark(true);
    loose.SetCanPlaceToAnywhere(false);
    EXPECT_EQ(loose.SpriteCount(), 0u);
    EXPECT_FALSE(loose.canPlaceToAnywhere());
}

// The touch rules' cells of play-scene points.
TEST(GameOperationTest, ScreenUnitsAndCells) {
    const platform::Vec3 g{};
    EXPECT_EQ(GameOperation::CellOf({-300, 0}, g).x, 0);
    EXPECT_EQ(GameOperation::CellOf({-353, 0}, g).x, -1);
    EXPECT_EQ(GameOperation::CellOf({0, 0}, g).y, 4);
    EXPECT_EQ(GameOperation::CellOf({0, 300}, g).y, 0);
    EXPECT_EQ(GameOperation::CellOf({0, 0}, g).x, 4);
    EXPECT_EQ(GameOperation::CellOf({287, -287}, g).x, 8);
    EXPECT_EQ(GameOperation::CellOf({287, -287}, g).y, 8);
    // A board node moved from the origin moves every cell with it.
    EXPECT_EQ(GameOperation::CellOf({100, 64}, {100, 64, 0}).x, 4);
    EXPECT_EQ(GameOperation::CellOf({100, 64}, {100, 64, 0}).y, 4);
    for (int cx = 0; cx < 9; ++cx)
        for (int cy = 0; cy < 9; ++cy) {
            const platform::Vec3 c = GameOperation::CellCentre(cx, cy, g);
            EXPECT_EQ(GameOperation::CellOf({c.x, c.y}, g).x, cx);
            EXPECT_EQ(GameOperation::CellOf({c.x, c.y}, g).y, cy);
        }
}
