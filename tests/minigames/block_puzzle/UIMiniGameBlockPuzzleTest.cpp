#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/block_puzzle/BlockFTUEManager.h"
#include "minigames/block_puzzle/BlockGame.h"
#include "minigames/block_puzzle/BlockGameOperation.h"
#include "minigames/block_puzzle/GameLogic.h"
#include "minigames/block_puzzle/UIMiniGameBlockPuzzle.h"
#include "platform/services/DataFolder.h"
#include "support/DesktopFixture.h"

using namespace MiniGame::Block;

namespace {
ConfigBlockSet Config(const std::vector<std::string>& rows) {
    BlockShape s{};
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) s[x][y] = rows[y][x] == '#';
    return ConfigBlockSet::FromShape(s);
}

// The block puzzle's window opened from its desktop icon after its tutorial was done.
class BlockWindowTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        MiniGame::Block::FTUEManager::ResetInstanceForTests();
        Launch({{"Version", "2.35"}, {"FTUE:Step", 8}, {"FTUE:MiniGameBlock:Common", 1}});
        TapNode(Icon("OnBtnMiniGameBlock"));
        Frames(2);
        ASSERT_TRUE(Game::Instance);
        window = Game::Instance->ui.Get();
        logic = Game::Instance->gameLogic.Get();
        ASSERT_TRUE(window);
        ASSERT_TRUE(logic);
    }
    void TearDown() override {
        MiniGame::Block::FTUEManager::ResetInstanceForTests();
        DesktopFixture::TearDown();
    }
    BlockSet& Slot(int i) { return *logic->refreshArea->blockSets[i]; }
    // Every second cell taken, no line or sub-area full: single cells fit, a pair or a bar does not.
    void FillCheckerboard() {
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                if ((x + y) % 2 == 1) logic->PlaceBlockEdit(x, y);
    }
    UIMiniGameBlockPuzzle* window = nullptr;
    GameLogic* logic = nullptr;
};
}  // namespace

// A piece that fits nowhere darkens and brings the refresh offer; the offer's outcome gives it a shape
// that fits and takes the offer away.
TEST_F(BlockWindowTest, RefreshOfferForAPieceThatFitsNowhere) {
    EXPECT_FALSE(window->watchADRefreshArea->ActiveSelf());
    FillCheckerboard();
    Slot(0).ApplyConfig(Config({"#"}), 0);
    Slot(1).ApplyConfig(Config({"#"}), 0);
    Slot(2).ApplyConfig(Config({"###"}), 0);
    ASSERT_TRUE(logic->PlaceBlockSet(0, 0, &Slot(0)));
    EXPECT_TRUE(window->watchADRefreshArea->ActiveSelf());
    EXPECT_FALSE(Slot(2).canPlaceToAnywhere());
    EXPECT_TRUE(Slot(1).canPlaceToAnywhere());
    EXPECT_FALSE(window->isGameFailed);
    window->OnWatchADRefreshCB(true);
    EXPECT_FALSE(window->watchADRefreshArea->ActiveSelf());
    // The shipped weights of round 0 hold shapes that fit the holes (a single cell, a diagonal).
    EXPECT_TRUE(Slot(2).canPlaceToAnywhere());
}

// Lost: touches off, the masks and the game-over controls; going on after the reward undoes all that.
TEST_F(BlockWindowTest, LostGameAndGoingOn) {
    FillCheckerboard();
    for (int i = 0; i < 3; ++i) Slot(i).ApplyConfig(Config({"##"}), 0);
    Slot(0).ApplyConfig(Config({"#"}), 0);
    ASSERT_TRUE(logic->PlaceBlockSet(0, 0, &Slot(0)));
    EXPECT_TRUE(window->isGameFailed);
    EXPECT_TRUE(window->gameAreaMask->ActiveSelf());
    EXPECT_TRUE(window->restartBtnCanvas->ActiveSelf());
    EXPECT_FALSE(GameOperation::Instance->isEnable);
    EXPECT_TRUE(platform::DataFolder::Exists("block_record.txt"));
    window->OnFailWatchADRestartCB(false);  // no reward: nothing changes
    EXPECT_TRUE(window->isGameFailed);
    window->OnFailWatchADRestartCB(true);
    EXPECT_FALSE(window->isGameFailed);
    EXPECT_FALSE(window->gameAreaMask->ActiveSelf());
    EXPECT_FALSE(window->restartBtnCanvas->ActiveSelf());
    EXPECT_TRUE(GameOperation::Instance->isEnable);
    EXPECT_TRUE(Slot(1).canPlaceToAnywhere());
}

// Closed from outside (a blue screen): the score is recorded and the desktop gets its icons back.
TEST_F(BlockWindowTest, ClosedFromOutside) {
    Slot(0).ApplyConfig(Config({"#"}), 0);
    ASSERT_TRUE(logic->PlaceBlockSet(4, 4, &Slot(0)));
    EXPECT_FALSE(desktop->buttonEnable);
    MiniGameManager::Instance().ExitCurrentMiniGame();
    Frames(2);
    EXPECT_TRUE(desktop->buttonEnable);
    EXPECT_EQ(CountOnDesk("UIMiniGameBlockPuzzle"), 0);
    EXPECT_FALSE(MiniGameManager::Instance().InGame());
    EXPECT_TRUE(platform::DataFolder::Exists("block_record.txt"));
}
