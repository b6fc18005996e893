#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/block_puzzle/BlockFTUEManager.h"
#include "minigames/block_puzzle/BlockGame.h"
#include "minigames/block_puzzle/BlockGameOperation.h"
#include "minigames/block_puzzle/GameLogic.h"
#include "minigames/block_puzzle/UIMiniGameBlockPuzzle.h"
#include "platform/services/DataFolder.h"
#include "platform/services/LocalAdsSdk.h"
#include "platform/ui/Button.h"
#include "services/AdsId.h"
#include "services/AnalyticsServiceInit.h"
#include "services/CommonAds.h"
#include "support/DesktopFixture.h"
#include "tests/services/RecordingAnalytics.h"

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
        BeforeOpening();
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
    // Services the window finds when it opens.
    virtual void BeforeOpening() {}
    BlockSet& Slot(int i) { return *logic->refreshArea->blockSets[i]; }
    // Every second cell taken, no line or sub-area full: single cells fit, a pair or a bar does not.
    void FillCheckerboard() {
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                if ((x + y) % 2 == 1) logic->PlaceBlockEdit(x, y);
    }
    // On the checkerboard, two single cells and a bar of three on offer; the first cell is dropped, and the
    // bar, which fits nowhere, brings the offer of new pieces.
    void OfferABarThatFitsNowhere() {
        FillCheckerboard();
        Slot(0).ApplyConfig(Config({"#"}), 0);
        Slot(1).ApplyConfig(Config({"#"}), 0);
        Slot(2).ApplyConfig(Config({"###"}), 0);
        ASSERT_TRUE(logic->PlaceBlockSet(0, 0, &Slot(0)));
    }
    // On the checkerboard, a single cell and two pairs on offer; once the cell is dropped, the pairs fit
    // nowhere and the game is lost.
    void LoseOnTheCheckerboard() {
        FillCheckerboard();
        for (int i = 0; i < 3; ++i) Slot(i).ApplyConfig(Config({"##"}), 0);
        Slot(0).ApplyConfig(Config({"#"}), 0);
        ASSERT_TRUE(logic->PlaceBlockSet(0, 0, &Slot(0)));
    }
    UIMiniGameBlockPuzzle* window = nullptr;
    GameLogic* logic = nullptr;
};
}  // namespace

// A piece that fits nowhere darkens and brings the refresh offer; the offer's outcome gives it a shape
// that fits and takes the offer away.
TEST_F(BlockWindowTest, RefreshOfferForAPieceThatFitsNowhere) {
    EXPECT_FALSE(window->watchADRefreshArea->ActiveSelf());
    OfferABarThatFitsNowhere();
    EXPECT_TRUE(window->watchADRefreshArea->ActiveSelf());
    EXPECT_FALSE(Slot(2).canPlaceToAnywhere());
    EXPECT_TRUE(Slot(1).canPlaceToAnywhere());
    EXPECT_FALSE(window->isGameFailed);
    window->OnWatchADRefreshCB(true);
    EXPECT_FALSE(window->watchADRefreshArea->ActiveSelf());
    // The shipped weights of round 0 hold shapes that fit the holes (a single cell, a diagonal).
    EXPECT_TRUE(Slot(2).canPlaceToAnywhere());
}

// A lost game takes the offer of new pieces away with it: they would be no use under the masks.
TEST_F(BlockWindowTest, ALostGameTakesTheRefreshOfferAway) {
    OfferABarThatFitsNowhere();
    ASSERT_TRUE(window->watchADRefreshArea->ActiveSelf());
    ASSERT_TRUE(logic->PlaceBlockSet(2, 0, &Slot(1)));
    EXPECT_TRUE(window->isGameFailed);
    EXPECT_FALSE(window->watchADRefreshArea->ActiveSelf());
    EXPECT_TRUE(window->restartBtnCanvas->ActiveSelf());
}

// Lost: touches off, the masks and the game-over controls; going on after the reward undoes all that.
TEST_F(BlockWindowTest, LostGameAndGoingOn) {
    LoseOnTheCheckerboard();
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

namespace {
// The same window on the local ad network, whose rewarded ads must be watched for five seconds.
class BlockRefreshAdTest : public BlockWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void BeforeOpening() override {
        auto rec = std::make_unique<RecordingAnalytics>();
        analytics = rec.get();
        AnalyticsServiceInit::SetService(std::move(rec));
        AnalyticsServiceInit::Init();
        // The ads begin and end with the context the fixture stands in for the entry object with.
        context->Advertising().SetSdk(
            std::make_unique<platform::LocalAdsSdk>(platform::LocalAdsSdk::Network{0, 0.5, 1, 5}));
        context->Advertising().Init();
    }
    void TearDown() override {
        BlockWindowTest::TearDown();
        AnalyticsServiceInit::ResetForTests();
    }
    RecordingAnalytics* analytics = nullptr;
};
}  // namespace

// The offer's button with an ad ready: the ad plays at once. Watched to its reward, the piece that fitted
// nowhere gets a new shape and the next ad is fetched; closed before its reward, the button stays off for
// the rest of that game only, and the next game offers it again with a new ad.
TEST_P(BlockRefreshAdTest, TheRefreshButtonPlaysTheReadyAd) {
    const bool watchedToTheEnd = GetParam();
    OfferABarThatFitsNowhere();
    ASSERT_TRUE(window->watchADRefreshArea->ActiveSelf());
    context->Advertising().Rewarded.Load(AdsId::Rewarded_BlockRefresh());
    Seconds(1);
    ASSERT_TRUE(context->Advertising().Rewarded.CanShow());
    const int loadsBefore = analytics->Count("ads_load_rewarded");
    TapNode(window->watchADRefreshBtn->GetNode());
    ASSERT_NE(AdScreen(), nullptr);
    EXPECT_FALSE(window->watchADRefreshBtn->Interactable());
    EXPECT_FALSE(window->netLoadingArea->ActiveSelf());
    if (watchedToTheEnd) {
        Seconds(5.5);
        EXPECT_FALSE(window->watchADRefreshArea->ActiveSelf());
        EXPECT_TRUE(window->watchADRefreshBtn->Interactable());
        EXPECT_TRUE(Slot(2).canPlaceToAnywhere());
        CloseAd();
        Seconds(1);
        EXPECT_EQ(analytics->Count("ads_load_rewarded"), loadsBefore + 1);
        EXPECT_TRUE(context->Advertising().Rewarded.CanShow());
        return;
    }
    Seconds(2);
    CloseAd();
    Seconds(5);
    EXPECT_FALSE(window->watchADRefreshBtn->Interactable());
    EXPECT_TRUE(window->watchADRefreshArea->ActiveSelf());
    EXPECT_FALSE(Slot(2).canPlaceToAnywhere());
    EXPECT_FALSE(context->Advertising().Rewarded.CanShow());
    // The game is lost; the restart's new game offers the refresh again, with a new ad on its way.
    ASSERT_TRUE(logic->PlaceBlockSet(2, 0, &Slot(1)));
    ASSERT_TRUE(window->isGameFailed);
    TapNode(window->restartBtnCanvas->FindDescendant("OnRestart"));
    ASSERT_FALSE(window->isGameFailed);
    EXPECT_TRUE(window->watchADRefreshBtn->Interactable());
    Seconds(1);
    EXPECT_EQ(analytics->Count("ads_load_rewarded"), loadsBefore + 1);
    EXPECT_TRUE(context->Advertising().Rewarded.CanShow());
}

// The same for the ad that lets a lost game go on: closed before its reward, the lost game stays with
// only restart and close, and the next game fetches a new ad.
TEST_F(BlockRefreshAdTest, AGoOnAdClosedBeforeItsRewardIsFetchedAgainForTheNextGame) {
    LoseOnTheCheckerboard();
    ASSERT_TRUE(window->isGameFailed);
    context->Advertising().Rewarded.Load(AdsId::Rewarded_BlockRefresh());
    Seconds(1);
    const int loadsBefore = analytics->Count("ads_load_rewarded");
    TapNode(window->failWatchADRefreshBtn->GetNode());
    ASSERT_NE(AdScreen(), nullptr);
    Seconds(2);
    CloseAd();
    Seconds(5);
    EXPECT_TRUE(window->isGameFailed);
    EXPECT_FALSE(window->failWatchADRefreshBtn->Interactable());
    EXPECT_FALSE(context->Advertising().Rewarded.CanShow());
    TapNode(window->restartBtnCanvas->FindDescendant("OnRestart"));
    ASSERT_FALSE(window->isGameFailed);
    Seconds(1);
    EXPECT_EQ(analytics->Count("ads_load_rewarded"), loadsBefore + 1);
    EXPECT_TRUE(context->Advertising().Rewarded.CanShow());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, BlockRefreshAdTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "WatchedToTheReward" : "ClosedBeforeTheReward");
});
