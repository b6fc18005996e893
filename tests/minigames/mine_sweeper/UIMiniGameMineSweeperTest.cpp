/*
 * Plays the mine-sweeper window inside a running desktop and checks what the player, the analytics
 * and the ads see of it. The fixture swaps in a recording analytics service and a chosen network
 * state; `Open` then installs the local ad SDK, taps the desktop icon and keeps pointers to the
 * window and its game. Tests make their moves on the game directly or tap nodes found by name, let
 * simulated frames or seconds pass, and read the state back. The network state has to be set
 * before `Open`, because opening the window already starts the ad preloads. Mines are laid before
 * the first move, so helpers can pick cells by type on an untouched board.
 */
#include "minigames/mine_sweeper/UIMiniGameMineSweeper.h"

#include <memory>
#include <utility>
#include <vector>

#include "minigames/mine_sweeper/Board.h"
#include "minigames/mine_sweeper/FlagImageNum.h"
#include "minigames/mine_sweeper/MineSweeperGame.h"
#include "platform/services/LocalAdScreen.h"
#include "platform/services/LocalAdsSdk.h"
#include "platform/services/Network.h"
#include "platform/twod/Tilemap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "services/AnalyticsBase.h"
#include "services/AnalyticsServiceInit.h"
#include "services/CommonAds.h"
#include "support/DesktopFixture.h"
#include "tests/services/RecordingAnalytics.h"

using namespace MiniGame::MineSweeper;

namespace {

using Network = platform::LocalAdsSdk::Network;

// The window opened from the desktop's icon after the tutorial, with the local ad network and an
// analytics service that keeps what it was sent.
class MineSweeperWindowTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        auto rec = std::make_unique<RecordingAnalytics>();
        // The raw pointer has to be taken before the move below, which hands the recorder to the
        // service and leaves `rec` empty.
        analytics = rec.get();
        AnalyticsServiceInit::SetService(std::move(rec));
        AnalyticsServiceInit::Init();
        // True stands for a connection that isn't mobile data. Tests about mobile data set false
        // before they call `Open`, which overrides this.
        platform::Network::SetOverride(true);
    }
    // The override and the analytics service are static and outlive the fixture object, so they
    // are put back here, before the base class takes the desktop down. Otherwise they would carry
    // over into the next test.
    void TearDown() override {
        platform::Network::SetOverride(std::nullopt);
        AnalyticsBase::ResetForTests();
        DesktopFixture::TearDown();
    }
    // The desktop after the tutorial, ads on this network, and the window opened from its icon.
    void Open(Network network = {0, 0.5, 1, 5}) {
        Launch({{"Version", "2.35"}, {"FTUE:Step", 8}});
        // The ads begin and end with the context the fixture stands in for the entry object with.
        context->Advertising().SetSdk(std::make_unique<platform::LocalAdsSdk>(network));
        context->Advertising().Init();
        TapNode(Icon("OnBtnMineSweeper"));
        Frames(2);
        auto windows = main->GetComponentsInChildren<UIMiniGameMineSweeper>();
        // ASSERT_EQ compiles only in a function returning void, so `Open` hands its results over
        // through the members `window` and `game`.
        ASSERT_EQ(windows.size(), 1u);
        window = windows.front();
        game = window->game;
        // One second is enough for the default network, whose ads take 0.5 seconds. With a network
        // that needs 2 seconds, a load begun on opening is still under way when `Open` returns.
        Seconds(1);  // the ads preloaded on opening arrive
    }
    CommonAds& Ads() { return context->Advertising(); }
    platform::Node* Find(const char* name) { return window->GetNode()->FindDescendant(name); }
    bool Active(const char* name) {
        platform::Node* n = Find(name);
        // A name that finds no node counts as inactive, the same as a node that is hidden itself
        // or sits under a hidden parent.
        return n && n->ActiveInHierarchy();
    }
    // Covered cells of one type, in reading order.
    std::vector<Cell> Covered(Cell::Type type) {
        // The list holds copies made at this moment. Later sweeps and flags don't show in it, so a
        // test that needs the new state asks `GetCell` or calls this again.
        std::vector<Cell> out;
        for (int y = 0; y < game->height; ++y)
            for (int x = 0; x < game->width; ++x)
                if (Cell c = game->GetCell(x, y); c.type == type && !c.revealed && !c.flagged)
                    out.push_back(c);
        return out;
    }
    // n sweeps that open one numbered cell each, so that the game goes on.
    void SweepNumbers(int n) {
        // One snapshot serves all n sweeps: opening a numbered cell opens no neighbours, so the
        // later entries are still covered when their turn comes.
        auto numbers = Covered(Cell::Type::Number);
        ASSERT_GE(int(numbers.size()), n);
        for (int i = 0; i < n; ++i) game->Sweep(numbers[size_t(i)]);
    }
    void SweepEverySafeCell() {
        // Works on the live board instead of a snapshot, since a sweep can open further cells.
        // After the last one no safe cell is left covered, which wins the game.
        for (int x = 0; x < game->width; ++x)
            for (int y = 0; y < game->height; ++y)
                if (game->GetCell(x, y).type != Cell::Type::Mine) game->Sweep(game->GetCell(x, y));
    }
    // Needs at least one mine that is neither revealed nor flagged, as `front()` of an empty list
    // is undefined. It also works as the very first move.
    void Explode() { game->Sweep(Covered(Cell::Type::Mine).front()); }
    std::string Face() { return window->stateImage->sprite; }
    // Counts exact matches in the log lines gathered since the test began, so the number only
    // grows. Callers compare it with an earlier value or start from none.
    int ShownInterstitials() { return int(std::count(infos.begin(), infos.end(), "show interstitial ad")); }

    // None of these three owns its object. `window` and `game` are null until `Open` has run, and
    // the tests that close the window look for it through `main` afterwards, not through this
    // pointer.
    RecordingAnalytics* analytics = nullptr;
    UIMiniGameMineSweeper* window = nullptr;
    Game* game = nullptr;
};

TEST_F(MineSweeperWindowTest, OpeningEntersTheGameWithTheSizeSwitchesAndPreloadsBothAds) {
    Open();
    EXPECT_EQ(MiniGameManager::Instance().Current(), window);
    EXPECT_FALSE(desktop->buttonEnable);
    EXPECT_EQ(window->Type(), EMiniGame::MineSweeper);
    EXPECT_EQ(game->operation, Operation::MineSweep);
    EXPECT_EQ(game->ui, window);
    EXPECT_EQ(game->width, 10);
    EXPECT_EQ(game->mineCount, 16);
    EXPECT_EQ(game->GetNode()->LocalPosition(), (platform::Vec3{-200, -170, 0}));
    EXPECT_EQ(window->flagNum->number, 16);
    // Opening the window starts a game by itself, so counts of this event in other tests begin at
    // 1.
    EXPECT_EQ(analytics->Count("minigame_startnew_mine"), 1);
    EXPECT_TRUE(Active("gameAreaToggleGroup"));
    EXPECT_FALSE(Active("operationToggleGroup"));
    EXPECT_FALSE(Active("restartBtnCanvas"));
    EXPECT_TRUE(Ads().Interstitial.CanShow());
    EXPECT_TRUE(Ads().Rewarded.CanShow());
}

TEST_F(MineSweeperWindowTest, OnMobileDataNoRewardedAdIsPreloaded) {
    // Has to come before `Open`, since the choice of what to preload is made while the window
    // opens.
    platform::Network::SetOverride(false);
    Open();
    EXPECT_TRUE(Ads().Interstitial.CanShow());
    EXPECT_FALSE(Ads().Rewarded.CanShow());
    EXPECT_FALSE(Ads().Rewarded.isRewardedAdLoading);
}

TEST_F(MineSweeperWindowTest, EachSizeSwitchSetsItsGridAndPlace) {
    Open();
    struct Row {
        const char* name;
        int size, mines;
        platform::Vec3 position;
    };
    // The positions follow from the size: x is -40 - 16 * size and y is -10 - 16 * size, half of a
    // 32-unit cell per column or row. For size 8 that gives -168 and -138. The 16-mine grid, which
    // the window opens with, comes last, so every tap changes the selection.
    const Row rows[] = {
        {"gameArea8x8", 8, 6, {-168, -138, 0}},           {"gameArea6x6", 6, 3, {-136, -106, 0}},
        {"gameArea10x10Mine10", 10, 10, {-200, -170, 0}}, {"gameArea10x10Mine12", 10, 12, {-200, -170, 0}},
        {"gameArea10x10Mine14", 10, 14, {-200, -170, 0}}, {"gameArea10x10Mine16", 10, 16, {-200, -170, 0}}};
    platform::Vec2 centre;
    for (const Row& row : rows) {
        TapNode(Find(row.name));
        EXPECT_TRUE(Find(row.name)->GetComponent<platform::Toggle>()->IsOn()) << row.name;
        EXPECT_EQ(game->width, row.size) << row.name;
        EXPECT_EQ(game->height, row.size);
        EXPECT_EQ(game->mineCount, row.mines);
        EXPECT_EQ(window->flagNum->number, row.mines);
        EXPECT_EQ(game->GetNode()->LocalPosition(), row.position);
        EXPECT_EQ(game->board->tilemap->TileCount(), size_t(row.size * row.size));
        // The frame fits the grid, and every grid sits on the same centre.
        engine->Layout();
        // 32 units per cell plus 6 for the border: 262 for size 8, 198 for size 6 and 326 for size
        // 10.
        EXPECT_EQ(Find("gridFrame")->LayoutSize(),
                  (platform::Vec2{row.size * 32.f + 6, row.size * 32.f + 6}));
        platform::Vec2 c = Find("gridFrame")->ScreenRect().Center();
        // The first row has nothing to compare with. From then on each centre is compared with
        // that of the row before, so all six must agree.
        if (&row != rows) {
            EXPECT_EQ(c, centre);
        }
        centre = c;
        EXPECT_TRUE(Active("gameAreaToggleGroup"));
    }
    // One start from opening the window and one for each of the six taps.
    EXPECT_EQ(analytics->Count("minigame_startnew_mine"), 7);
}

TEST_F(MineSweeperWindowTest, TheFirstMoveSwapsTheSwitchesUntilARestart) {
    Open();
    window->OnRestart();  // before any move: nothing at all
    EXPECT_EQ(analytics->Count("minigame_startnew_mine"), 1);
    TapNode(Find("gameArea8x8"));
    // Taken after the change to 8x8, because the cells of the old grid no longer apply. The same
    // list supplies all seven flags, the first here and six more below.
    auto covered = Covered(Cell::Type::Number);
    // A flag counts as the first move just as a sweep does.
    game->Flag(covered[0]);
    EXPECT_TRUE(window->isGameStart);
    EXPECT_FALSE(Active("gameAreaToggleGroup"));
    EXPECT_TRUE(Active("operationToggleGroup"));
    TapNode(Find("togglePlaceFlag"));
    EXPECT_EQ(game->operation, Operation::PlaceFlag);
    TapNode(Find("toggleMineSweep"));
    EXPECT_EQ(game->operation, Operation::MineSweep);
    // Seven flags on six mines: the counter reads -1, its minus sign in front.
    for (size_t i = 1; i < 7; ++i) game->Flag(covered[i]);
    EXPECT_EQ(window->flagNum->number, -1);
    std::vector<std::string> shown;
    for (auto* image : window->flagNum->numbers) shown.push_back(image->sprite);
    EXPECT_EQ(shown, (std::vector<std::string>{"Digits/-", "Digits/0", "Digits/1"}));

    TapNode(Find("OnRestart"));
    EXPECT_FALSE(window->isGameStart);
    EXPECT_TRUE(Active("gameAreaToggleGroup"));
    EXPECT_FALSE(Active("operationToggleGroup"));
    EXPECT_EQ(game->width, 8);  // the size chosen stays
    EXPECT_EQ(window->flagNum->number, 6);
    // Opening, choosing 8x8 and the restart at the end make three. The `OnRestart` before any move
    // added none.
    EXPECT_EQ(analytics->Count("minigame_startnew_mine"), 3);
}

TEST_F(MineSweeperWindowTest, LosingAndWinningShowTheirFacesAndLockTheSwitches) {
    Open();
    SweepNumbers(1);
    Explode();
    EXPECT_TRUE(Active("restartBtnCanvas"));
    EXPECT_TRUE(window->isGameFailed);
    EXPECT_EQ(Face(), "MineSweeper/face_lost");
    EXPECT_FALSE(window->toggleMineSweep->Interactable());
    EXPECT_FALSE(window->togglePlaceFlag->Interactable());
    TapNode(Find("OnBtnShowAllMine"));
    EXPECT_FALSE(Active("restartBtnCanvas"));
    // Passes by having nothing to loop over; otherwise each mine left covered reports its own
    // failure.
    for (const Cell& mine : Covered(Cell::Type::Mine)) ADD_FAILURE() << "still covered " << mine.position.x;
    EXPECT_TRUE(Active("operationToggleGroup"));  // shown, not changeable

    TapNode(Find("OnRestart"));
    EXPECT_EQ(Face(), "MineSweeper/face_playing");
    EXPECT_TRUE(window->toggleMineSweep->Interactable());
    // The restart has laid a new board, so this game is won from its first move without any trace
    // of the lost one.
    SweepEverySafeCell();
    EXPECT_TRUE(game->win);
    EXPECT_TRUE(window->isGameWin);
    EXPECT_EQ(Face(), "MineSweeper/face_won");
    EXPECT_FALSE(window->togglePlaceFlag->Interactable());
}

// ---------------------------------------------------------------------------------------------------
// Interstitials on restart and on leaving

enum class End { None, Lost, Won };

// One game and the restart after it. `noAdBefore` is planted as the count of restarts without an
// ad and `noAdAfter` is the count expected afterwards. `intervalAsked` means an ad requested
// through the interval, `showAsked` one shown directly.
struct RestartCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within its suite.
    const char* name;
    int sweeps, flags;
    End end;
    int noAdBefore;
    bool intervalAsked, showAsked;
    int noAdAfter;
};

class RestartAdRule : public MineSweeperWindowTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartAdRule, AsksForTheRightAdAndCounts) {
    const RestartCase& c = GetParam();
    Open();
    SweepNumbers(c.sweeps);
    // Read after the sweeps, so the flags land on cells that are still covered.
    auto safe = Covered(Cell::Type::Number);
    for (int i = 0; i < c.flags; ++i) game->Flag(safe[size_t(i)]);
    if (c.end == End::Lost) Explode();
    if (c.end == End::Won) SweepEverySafeCell();
    // Stands in for earlier short games, which saves playing them. It is set after the moves and
    // right before the restart that reads it.
    window->noAdRestartCount = c.noAdBefore;
    Ads().Interstitial.showInterval = 1;  // an interval request now shows its ad
    int shownBefore = ShownInterstitials();
    int startsBefore = analytics->Count("minigame_startnew_mine");

    window->OnRestart();
    // A restart on an untouched board does nothing. One flag is enough to make it count, and so is
    // a finished game in which `c.sweeps` is 0, as in the Won row.
    bool started = c.sweeps + c.flags > 0 || c.end != End::None;
    // The planted 1 tells the two kinds of ad apart: a request through the interval brings it back
    // to 0, a direct show leaves it at 1.
    EXPECT_EQ(Ads().Interstitial.showInterval, c.intervalAsked ? 0 : 1);
    // `||` binds tighter than `?:`, so this reads as (intervalAsked or showAsked) ? 1 : 0.
    EXPECT_EQ(ShownInterstitials() - shownBefore, c.intervalAsked || c.showAsked ? 1 : 0);
    EXPECT_EQ(analytics->Count("ads_interstitial_minigame_mine"), c.intervalAsked || c.showAsked ? 1 : 0);
    EXPECT_EQ(window->noAdRestartCount, c.noAdAfter);
    EXPECT_EQ(analytics->Count("minigame_startnew_mine") - startsBefore, started ? 1 : 0);
    // Set by any restart that starts a game, whether or not an ad was shown; the OneSweep row has
    // no ad and still expects it.
    EXPECT_EQ(window->isNeedReloadAD, started);
    if (started) {
        EXPECT_FALSE(window->isGameFailed || window->isGameWin || window->isGameStart);
        EXPECT_FALSE(Active("restartBtnCanvas"));
    }
}

// The rows spell out the rule. Five sweeps or a finished game ask through the interval and reset
// the count. One to four sweeps add 1 to it, and on reaching 5 an ad is shown directly and the
// count returns to 0: 3 becomes 4 without an ad, 4 becomes 0 with one. With no sweeps the count
// stays as it was, even if flags were placed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestartAdRule,
    ::testing::Values(RestartCase{"NoMove", 0, 0, End::None, 2, false, false, 2},
                      RestartCase{"FlagsOnly", 0, 3, End::None, 2, false, false, 2},
                      RestartCase{"OneSweep", 1, 0, End::None, 0, false, false, 1},
                      RestartCase{"FourSweepsFourthInARow", 4, 2, End::None, 3, false, false, 4},
                      RestartCase{"FourSweepsFifthInARow", 4, 0, End::None, 4, false, true, 0},
                      RestartCase{"FiveSweeps", 5, 0, End::None, 3, true, false, 0},
                      RestartCase{"Lost", 1, 0, End::Lost, 3, true, false, 0},
                      RestartCase{"Won", 0, 0, End::Won, 3, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MineSweeperWindowTest, FiveShortGamesInARowEarnOnePlainInterstitial) {
    Open();
    for (int restart = 1; restart <= 5; ++restart) {
        SweepNumbers(restart % 4 + 1);  // 2, 3, 4, 1, 2 sweeps
        window->OnRestart();
        // Here the count builds up through real games, with nothing planted: 1, 2, 3, 4 and then
        // 0, as 5 % 5 is 0.
        EXPECT_EQ(window->noAdRestartCount, restart % 5) << restart;
        EXPECT_EQ(ShownInterstitials(), restart == 5 ? 1 : 0) << restart;
        if (restart < 5) Seconds(1);
    }
    EXPECT_EQ(Ads().Interstitial.showInterval, 0);  // never asked through the interval
}

// Like `RestartCase` but without the count of restarts, as leaving either asks through the
// interval or shows nothing.
struct ExitCase {
    const char* name;
    int sweeps, flags;
    End end;
    bool intervalAsked;
};

class ExitAdRule : public MineSweeperWindowTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitAdRule, LeavesWithOrWithoutAnAd) {
    const ExitCase& c = GetParam();
    Open();
    SweepNumbers(c.sweeps);
    auto safe = Covered(Cell::Type::Number);
    for (int i = 0; i < c.flags; ++i) game->Flag(safe[size_t(i)]);
    if (c.end == End::Lost) Explode();
    if (c.end == End::Won) SweepEverySafeCell();
    Ads().Interstitial.showInterval = 1;
    TapNode(Find("OnClose"));
    // Gives the closed window time to leave the hierarchy before it is searched for below.
    Frames(2);
    EXPECT_EQ(Ads().Interstitial.showInterval, c.intervalAsked ? 0 : 1);
    EXPECT_EQ(analytics->Count("ads_interstitial_minigame_mine"), c.intervalAsked ? 1 : 0);
    EXPECT_EQ(analytics->Count("minigame_exit_mine"), 1);
    EXPECT_TRUE(main->GetComponentsInChildren<UIMiniGameMineSweeper>().empty());
    EXPECT_FALSE(MiniGameManager::Instance().InGame());
    EXPECT_TRUE(desktop->buttonEnable);
}

// Flags don't add to the sweeps: 4 sweeps and 3 flags are seven moves and still bring no ad, while
// 5 sweeps do.
INSTANTIATE_TEST_SUITE_P(Cases, ExitAdRule,
                         ::testing::Values(ExitCase{"NoMove", 0, 0, End::None, false},
                                           ExitCase{"FlagsAndFourSweeps", 4, 3, End::None, false},
                                           ExitCase{"FiveSweeps", 5, 0, End::None, true},
                                           ExitCase{"Lost", 1, 0, End::Lost, true},
                                           ExitCase{"Won", 0, 0, End::Won, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving through the manager has to end in the same state as the window's own close button, with
// the exit event sent once and not twice.
TEST_F(MineSweeperWindowTest, ClosedFromOutsideTheWindowGoesAndTheDesktopComesBack) {
    Open();
    MiniGameManager::Instance().ExitCurrentMiniGame();
    Frames(2);
    EXPECT_TRUE(main->GetComponentsInChildren<UIMiniGameMineSweeper>().empty());
    EXPECT_FALSE(MiniGameManager::Instance().InGame());
    EXPECT_TRUE(desktop->buttonEnable);
    EXPECT_EQ(analytics->Count("minigame_exit_mine"), 1);
}

// ---------------------------------------------------------------------------------------------------
// The rewarded ad that undoes an explosion

TEST_F(MineSweeperWindowTest, AReadyAdShowsAtOnceAndItsRewardFlagsTheMine) {
    Open();
    SweepNumbers(2);
    // The cell is remembered before it explodes. Once revealed it drops out of `Covered`, and its
    // position is needed to check the flag afterwards.
    Cell mine = Covered(Cell::Type::Mine).front();
    int flags = game->flagCount;
    game->Sweep(mine);
    TapNode(Find("OnBtnWatchADStopExplode"));
    ASSERT_NE(AdScreen(), nullptr);
    EXPECT_FALSE(window->failWatchADRefreshBtn->Interactable());
    EXPECT_FALSE(Active("netLoadingArea"));
    Seconds(5.5);  // the ad's countdown
    EXPECT_FALSE(Active("restartBtnCanvas"));
    Cell after = game->GetCell(mine.position.x, mine.position.y);
    EXPECT_TRUE(after.flagged);
    EXPECT_FALSE(after.revealed || game->gameover || game->skipTouchOperation);
    // The flag placed by the reward must leave this count as it was before the explosion.
    EXPECT_EQ(game->flagCount, flags);
    EXPECT_EQ(game->board->tilemap->GetTile({mine.position.x, mine.position.y}), "MineSweeper/tile_flag");
    EXPECT_TRUE(window->toggleMineSweep->Interactable());
    EXPECT_TRUE(window->failWatchADRefreshBtn->Interactable());
    EXPECT_TRUE(window->isGameFailed);  // the game still counts as lost for the ads
    EXPECT_EQ(Face(), "MineSweeper/face_playing");
    EXPECT_EQ(analytics->Count("ads_load_rewarded"), 1);
    CloseAd();
    Seconds(1);
    EXPECT_TRUE(Ads().Rewarded.CanShow());  // the next one is on its way at once
    // Play goes on: the next mine explodes again.
    game->Sweep(Covered(Cell::Type::Mine).front());
    EXPECT_TRUE(Active("restartBtnCanvas"));
}

// An ad closed before its reward never answers: the explosion stays with its watch button off, and the
// next game offers the ad again, with a new one fetched.
TEST_F(MineSweeperWindowTest, AnAdClosedBeforeItsRewardIsOfferedAgainInTheNextGame) {
    Open();
    SweepNumbers(1);
    Explode();
    TapNode(Find("OnBtnWatchADStopExplode"));
    ASSERT_NE(AdScreen(), nullptr);
    // 2 seconds is short of the 5 the default network asks for a reward. The 5 seconds after
    // closing take the total to 7, past the point where a late reward would have come.
    Seconds(2);
    CloseAd();
    Seconds(5);
    EXPECT_TRUE(Active("restartBtnCanvas"));
    EXPECT_FALSE(window->failWatchADRefreshBtn->Interactable());
    // Closing the ad fetches no new one by itself; the restart below does.
    EXPECT_FALSE(Ads().Rewarded.CanShow());
    TapNode(Find("OnBtnShowAllMine"));
    TapNode(Find("OnRestart"));
    // Confirms that the tap got through to the restart, without which the checks below would say
    // nothing about a next game.
    ASSERT_FALSE(window->isGameFailed);
    EXPECT_TRUE(window->failWatchADRefreshBtn->Interactable());
    Seconds(1);
    EXPECT_TRUE(Ads().Rewarded.CanShow());
    EXPECT_EQ(analytics->Count("ads_load_rewarded"), 1);
    // The next explosion's ad plays at once.
    SweepNumbers(1);
    Explode();
    TapNode(Find("OnBtnWatchADStopExplode"));
    EXPECT_NE(AdScreen(), nullptr);
    EXPECT_FALSE(Active("netLoadingArea"));
}

struct LoadCase {
    const char* name;
    Network network;
    double loadingFor;  // seconds until the load answers (or the routine gives up)
    bool rewarded;
};

class RewardedOnDemand : public MineSweeperWindowTest, public ::testing::WithParamInterface<LoadCase> {};

// On mobile data nothing was preloaded: the watch button loads on demand behind the loading indicator.
TEST_P(RewardedOnDemand, TheIndicatorStaysUntilTheLoadEnds) {
    const LoadCase& c = GetParam();
    platform::Network::SetOverride(false);
    Open(c.network);
    Explode();
    TapNode(Find("OnBtnWatchADStopExplode"));
    EXPECT_TRUE(Active("netLoadingArea"));
    // Looks half a second before the expected end and again 1.1 seconds after it, which leaves
    // room for the routine's one-second step. For a load of 2 seconds that is at 1.5 and 3.1; for
    // the case that gives up after 60, at 59.5 and 61.1.
    Seconds(c.loadingFor - 0.5);
    EXPECT_TRUE(Active("netLoadingArea"));
    Seconds(1.6);  // the routine looks at the load once a second
    EXPECT_FALSE(Active("netLoadingArea"));
    EXPECT_EQ(AdScreen() != nullptr, c.rewarded);
    if (c.rewarded) Seconds(c.network.rewardSeconds + 0.5);
    EXPECT_EQ(Active("restartBtnCanvas"), !c.rewarded);
    EXPECT_EQ(game->skipTouchOperation, !c.rewarded);
    // Holds without a reward too, although the panel is still up and an explosion alone shows the
    // lost face.
    EXPECT_EQ(Face(), "MineSweeper/face_playing");
    // A load that failed gives the button back at once, unlike an ad closed early, which keeps it
    // off until the next game.
    EXPECT_TRUE(window->failWatchADRefreshBtn->Interactable());
    EXPECT_EQ(analytics->Count("ads_load_rewarded"), 0);  // not on mobile data
    if (!c.rewarded) {
        // The panel stays: the player may still give up.
        TapNode(Find("OnBtnShowAllMine"));
        EXPECT_TRUE(Covered(Cell::Type::Mine).empty());
    }
}

// In the first two rows the load answers after 2 seconds, with an ad or without. In the third it
// would take 1000, so the routine gives up first, at 60.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedOnDemand,
                         ::testing::Values(LoadCase{"Filled", {0, 2, 1, 3}, 2, true},
                                           LoadCase{"NoFill", {0, 2, 0, 3}, 2, false},
                                           LoadCase{"NoAnswer", {0, 1000, 1, 3}, 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MineSweeperWindowTest, ARewardAfterTheRestartUndoesNothing) {
    platform::Network::SetOverride(false);
    Open({0, 2, 1, 3});
    SweepNumbers(1);
    Explode();
    TapNode(Find("OnBtnWatchADStopExplode"));
    TapNode(Find("OnBtnWatchADStopExplode"));  // under the indicator: one load only
    EXPECT_TRUE(Active("netLoadingArea"));
    window->OnRestart();
    // Long enough for the 2-second load to answer and for the routine to look at it once more.
    Seconds(3);
    EXPECT_EQ(AdScreen(), nullptr);  // the ad for the old game is not shown any more
    EXPECT_FALSE(Active("restartBtnCanvas"));
    EXPECT_FALSE(game->gameover);
    // Every mine of the new board is still covered and unflagged, so the reward asked for in the
    // old game has touched none of them.
    EXPECT_TRUE(Covered(Cell::Type::Mine).size() == size_t(game->mineCount));
}

}  // namespace
