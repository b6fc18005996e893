/*
 * Runs the block puzzle tutorial on the real scene prefab and checks its saved finished flag, its
 * step rules and its skip button. The manager, the UI manager and the preferences are shared by
 * the whole process, so the fixture resets them around each test and points the data folder at a
 * temporary one. A test that plays calls Start, then places the piece in the middle slot on the
 * target the current step names. The last test needs no scene and feeds hand-built scripts to the
 * parser.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/UIManager.h"
#include "minigames/block_puzzle/BlockFTUEManager.h"
#include "minigames/block_puzzle/BlockGame.h"
#include "minigames/block_puzzle/FTUEData.h"
#include "minigames/block_puzzle/GameDifficulty.h"
#include "minigames/block_puzzle/GameLogic.h"
#include "minigames/block_puzzle/UIMiniGameBlockFTUECommon.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace MiniGame::Block;

namespace {
// The shipped tutorial on the real play scene, its overlay on a canvas.
class BlockFTUETest : public EngineFixture {
protected:
    // The folder is switched before the reload so that preferences come from the empty temporary
    // folder. The singletons are reset last, so the next Instance call starts from those
    // preferences and not from an earlier test's state.
    void SetUp() override {
        EngineFixture::SetUp();
        platform::DataFolder::SetRoot(data.path);
        platform::Prefs::Reload();
        FTUEManager::ResetInstanceForTests();
        UIManager::ResetInstanceForTests();
    }
    // The scene is torn down while the temporary folder is still the root, so anything saved on
    // the way out lands there and not in the working directory.
    void TearDown() override {
        FTUEManager::ResetInstanceForTests();
        UIManager::ResetInstanceForTests();
        EngineFixture::TearDown();
        platform::Prefs::Reload();
        platform::DataFolder::SetRoot(".");
    }
    // Order matters: the UI manager gets its canvas and the game and config components exist
    // before the scene is created, and the game knows its logic before the tutorial starts.
    void Start() {
        platform::Node* canvas = Instantiate("Canvas", R"({"components": [{"type": "Canvas"}]})");
        UIManager::Instance().Init(canvas, "UI/");
        Instantiate("Block", R"({"components": [{"type": "BlockGame"}, {"type": "BlockConfigGlobal",
            "totalRandSetCount": 34}, {"type": "GameDifficulty"}]})");
        platform::Node* scene =
            platform::Templates::Instantiate("Prefabs/Game/MiniGameBlockPuzzleSceneRoot", &Root());
        logic = scene->GetComponent<GameLogic>();
        Game::Instance->gameLogic = logic;
        logic->GameStartFTUE(nullptr);
    }
    BlockSet& Slot(int i) { return *logic->refreshArea->blockSets[i]; }

    TempFolder data;
    GameLogic* logic = nullptr;
};
}  // namespace

TEST_F(BlockFTUETest, OlderKeyMeansFinished) {
    // Written before the first Instance call, since the fixture has just reset the manager. Asking
    // for the instance moves the old key's value to the new key and removes the old one.
    platform::Prefs::SetInt("FTUE:Common", 1);
    EXPECT_TRUE(FTUEManager::Instance().isFinishFTUECommon);
    EXPECT_FALSE(platform::Prefs::HasKey("FTUE:Common"));
    EXPECT_EQ(platform::Prefs::GetInt("FTUE:MiniGameBlock:Common"), 1);
}

TEST_F(BlockFTUETest, StepsAcceptOnlyTheirTargetAndScoreNothing) {
    EXPECT_FALSE(FTUEManager::Instance().isFinishFTUECommon);
    Start();
    FTUEManager& ftue = FTUEManager::Instance();
    ASSERT_TRUE(ftue.IsInCommonFTUE());
    EXPECT_EQ(ftue.commonStep, 0);
    // The tutorial offers one piece, in the middle slot, which is why the placements in these
    // tests use Slot(1).
    EXPECT_FALSE(logic->refreshArea->SlotShown(0));
    EXPECT_TRUE(logic->refreshArea->SlotShown(1));
    EXPECT_FALSE(logic->refreshArea->SlotShown(2));
    // Where it fits but off the target: refused, nothing changes.
    EXPECT_TRUE(logic->CheckCanPlaceBlockSet(2, 2, Slot(1)));
    // The check above says the piece fits at (2, 2), so this refusal comes from the tutorial step
    // and not from the board.
    EXPECT_FALSE(logic->PlaceBlockSet(2, 2, &Slot(1)));
    EXPECT_EQ(logic->blockArea->PlacedCount(), 0);
    EXPECT_EQ(ftue.commonStep, 0);
    // Every step on its target, a row and a sub-area among them: the score stays 0, the round at -1.
    const int steps = static_cast<int>(ftue.commonData->steps.size());
    EXPECT_GE(steps, 3);
    EXPECT_LE(steps, 5);
    for (int i = 0; i < steps; ++i) {
        const FTUEPositionData p = ftue.commonData->steps[i].placePosition;
        EXPECT_TRUE(logic->PlaceBlockSet(p.x, p.y, &Slot(1))) << "step " << i;
        EXPECT_EQ(logic->gameScore->score, 0);
        // The last placement is left out, because it ends the tutorial and moves the round from -1
        // to 0, as checked after the loop.
        if (i + 1 < steps) {
            EXPECT_EQ(logic->round, -1);
        }
    }
    EXPECT_FALSE(ftue.IsInCommonFTUE());
    EXPECT_TRUE(ftue.isFinishFTUECommon);
    EXPECT_EQ(platform::Prefs::GetInt("FTUE:MiniGameBlock:Common"), 1);
    EXPECT_EQ(logic->round, 0);
    // Finishing clears the tutorial's cells, so the real game begins on an empty board with all
    // three slots filled.
    EXPECT_EQ(logic->blockArea->PlacedCount(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(logic->refreshArea->SlotShown(i));
}

TEST_F(BlockFTUETest, SkipDealsRoundZero) {
    Start();
    FTUEManager& ftue = FTUEManager::Instance();
    const FTUEPositionData p = ftue.commonData->steps[0].placePosition;
    ASSERT_TRUE(logic->PlaceBlockSet(p.x, p.y, &Slot(1)));
    // Makes sure there is something on the board, so that the zero after skipping proves a
    // clean-up.
    EXPECT_GT(logic->blockArea->PlacedCount(), 0);
    Frames(2);
    ASSERT_TRUE(ftue.uiCommon.Get());
    ftue.uiCommon->OnSkip();
    Frames(2);
    // The handle reads empty once the overlay is gone; the frames before this give the removal
    // time to happen.
    EXPECT_FALSE(ftue.uiCommon.Get());
    EXPECT_EQ(logic->blockArea->PlacedCount(), 0);
    EXPECT_EQ(logic->round, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(logic->refreshArea->SlotShown(i));
    EXPECT_TRUE(ftue.isFinishFTUECommon);
}

// Every shipped step's piece fits on its target; a script whose target does not is refused whole.
TEST(BlockFTUEScriptTest, TargetsMustFit) {
    // A minimal one-step script: an empty 9 by 9 board, a 5 by 5 piece and the target (0, 0).
    nlohmann::json step = {{"initGameArea", {{"line", nlohmann::json::array()}}},
                           {"blockSet", {{"line", nlohmann::json::array()}}},
                           {"placePosition", {{"x", 0}, {"y", 0}}},
                           {"hint", "h"}};
    for (int y = 0; y < 9; ++y)
        step["initGameArea"]["line"].push_back({{"data", std::vector<bool>(9, false)}});
    for (int y = 0; y < 5; ++y) step["blockSet"]["line"].push_back({{"data", std::vector<bool>(5, false)}});
    // The piece is aimed by its cell (2, 2). Its cells at x 0 to 2 therefore land at target x
    // minus 2 up to target x, so target 0 would need columns -2 and -1.
    step["blockSet"]["line"][2]["data"] = {true, true, true, false, false};  // reaches two cells to the left
    std::vector<std::string> why;
    EXPECT_FALSE(FTUECommonData::FromJson({{"steps", {step}}}, why));
    ASSERT_EQ(why.size(), 1u);
    EXPECT_NE(why[0].find("does not fit"), std::string::npos);
    // With the target at x 2 the same piece covers columns 0 to 2 and just fits.
    step["placePosition"]["x"] = 2;
    why.clear();
    auto ok = FTUECommonData::FromJson({{"steps", {step}}}, why);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(why.empty());
    EXPECT_EQ(ok->steps[0].hint, "h");
    // A steps value that is not a list is refused as well, without throwing.
    EXPECT_FALSE(FTUECommonData::FromJson({{"steps", 3}}, why));
}
