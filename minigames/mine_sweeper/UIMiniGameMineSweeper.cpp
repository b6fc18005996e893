/*
 * Drives the mine-sweeping window around its game object: switches choose the board and what a
 * touch does, and the game reports moves and results back through OnSweepOrFlag, PreFailedCheck,
 * GameFailed and GameWin. Before the first move the size switches are shown; that move swaps them
 * for the operation switches until a restart. A swept mine brings up the panel, which leads either
 * to the full explosion or to a rewarded ad that stops it. The state flags and the game's sweep
 * count then decide whether a restart or leaving earns an interstitial, so they must be read
 * before a new game clears them.
 */
#include "minigames/mine_sweeper/UIMiniGameMineSweeper.h"

#include "desk/GameContext.h"
#include "foundation/SceneNodeUtil.h"
#include "minigames/mine_sweeper/Board.h"
#include "minigames/mine_sweeper/FlagImageNum.h"
#include "minigames/mine_sweeper/MineSweeperGame.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/services/Assets.h"
#include "platform/services/Network.h"
#include "platform/twod/Tilemap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "services/AdsId.h"
#include "services/Analytics.h"
#include "services/CommonAds.h"

namespace MiniGame::MineSweeper {

// With cells of 32 units, each position centres its grid on the same point of the window.
const UIMiniGameMineSweeper::GameArea UIMiniGameMineSweeper::kGameAreas[6] = {
    {10, 16, {-200, -170, 0}}, {10, 14, {-200, -170, 0}}, {10, 12, {-200, -170, 0}},
    {10, 10, {-200, -170, 0}}, {8, 6, {-168, -138, 0}},   {6, 3, {-136, -106, 0}},
};

namespace {
// Shared by the ad on leaving and the analytics event on restart, so both count under one name.
constexpr const char* kInterstitialName = "minigame_mine";

void SetInteractable(platform::Toggle* toggle, bool on) {
    if (toggle) toggle->SetInteractable(on);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Opening and closing

template <class V>
void UIMiniGameMineSweeper::Fields(V& v) {
    v("game", game);
    v("toggleMineSweep", toggleMineSweep);
    v("togglePlaceFlag", togglePlaceFlag);
    v("gameArea10x10Mine16", gameArea10x10Mine16);
    v("gameArea10x10Mine14", gameArea10x10Mine14);
    v("gameArea10x10Mine12", gameArea10x10Mine12);
    v("gameArea10x10Mine10", gameArea10x10Mine10);
    v("gameArea8x8", gameArea8x8);
    v("gameArea6x6", gameArea6x6);
    v("operationToggleGroup", operationToggleGroup);
    v("gameAreaToggleGroup", gameAreaToggleGroup);
    v("stateImage", stateImage);
    v("stateSprites", stateSprites);
    v("flagNum", flagNum);
    v("restartBtnCanvas", restartBtnCanvas);
    v("failWatchADRefreshBtn", failWatchADRefreshBtn);
    v("netLoadingArea", netLoadingArea);
    v("gridFrame", gridFrame);
    v("gridFrameBorder", gridFrameBorder);
    // The methods below use game without a null check, so a template that leaves it unset has to
    // be rejected here.
    v.FailIf(!game, "the mine sweeper window needs its game");
    // ShowFace is called with 0, 1 and 2, so three sprites are needed.
    v.FailIf(stateSprites.size() != 3, "stateSprites holds the playing, lost and won faces");
}

DEFINE_TEMPLATE_FIELDS(UIMiniGameMineSweeper);

void UIMiniGameMineSweeper::Opened() {
    SceneNodeUtil::SetActive(restartBtnCanvas, false);
    game->operation = Operation::MineSweep;
    // Through this pointer the game can reach the window it reports to, so it is set before the
    // first NewGame.
    game->ui = this;
    // The first game takes the size whose switch the window was designed with on.
    platform::Toggle* sizes[] = {gameArea10x10Mine16, gameArea10x10Mine14, gameArea10x10Mine12,
                                 gameArea10x10Mine10, gameArea8x8,         gameArea6x6};
    // The order of the array must match kGameAreas: gameArea8x8 is entry 4, which gives 8 by 8
    // cells with 6 mines. The first switch found on wins; with none on, the game keeps the size it
    // already has.
    for (int i = 0; i < 6; ++i)
        if (sizes[i] && sizes[i]->IsOn()) {
            const GameArea& area = kGameAreas[i];
            game->width = game->height = area.size;
            game->mineCount = area.mines;
            game->GetNode()->SetLocalPosition(area.position);
            break;
        }
    FitGridFrame();
    game->NewGame();
    ShowSizeSwitches(true);
    GameContext::Ads().Interstitial.Load(AdsId::MineSweepEnd());
    // The rewarded ad is fetched in advance only on this kind of connection, here as after a
    // watched ad and on restart.
    if (platform::Network::IsLocalAreaNetwork())
        GameContext::Ads().Rewarded.Load(AdsId::Rewarded_MineStopExplode());
}

void UIMiniGameMineSweeper::OnClose() {
    Leave();
}

void UIMiniGameMineSweeper::Leaving(bool) {
    // Unlike OnRestart, leaving does not look at noAdRestartCount: an unfinished game of 4 sweeps
    // or fewer earns nothing here.
    if (EarnsIntervalAd()) InterstitialWithInterval(kInterstitialName);
    Analytics::EventMiniGameExit("mine");
}

// ---------------------------------------------------------------------------------------------------
// Switches

void UIMiniGameMineSweeper::OnToggleMineSweepChanged(bool on) {
    // Only the switch that turns on acts; the one turning off changes nothing, so the order of the
    // two events does not matter.
    if (on) game->operation = Operation::MineSweep;
}

void UIMiniGameMineSweeper::OnTogglePlaceFlagChanged(bool on) {
    if (on) game->operation = Operation::PlaceFlag;
}

// The index must be 0 to 5, as it is not checked. The node has to move with the size to keep the
// grid centred: 10 cells of 32 units put the centre at -200 + 160 = -40, and 8 cells at -168 + 128
// = -40.
void UIMiniGameMineSweeper::ChooseGameArea(int index) {
    const GameArea& area = kGameAreas[index];
    game->SetSize(area.size, area.mines);
    game->GetNode()->SetLocalPosition(area.position);
    FitGridFrame();
}

void UIMiniGameMineSweeper::FitGridFrame() {
    if (!gridFrame || !game->board || !game->board->tilemap) return;
    platform::Vec2 cell = game->board->tilemap->cellSize;
    // With 32-unit cells and the default border of 3, a 10 by 10 grid gets a frame of 10 * 32 + 2
    // * 3 = 326 units a side.
    gridFrame->SetSizeDelta({float(game->width) * cell.x + 2 * gridFrameBorder,
                             float(game->height) * cell.y + 2 * gridFrameBorder});
}

void UIMiniGameMineSweeper::OnToggleGameArea10x10Mine16Changed(bool on) {
    if (on) ChooseGameArea(0);
}
void UIMiniGameMineSweeper::OnToggleGameArea10x10Mine14Changed(bool on) {
    if (on) ChooseGameArea(1);
}
void UIMiniGameMineSweeper::OnToggleGameArea10x10Mine12Changed(bool on) {
    if (on) ChooseGameArea(2);
}
void UIMiniGameMineSweeper::OnToggleGameArea10x10Mine10Changed(bool on) {
    if (on) ChooseGameArea(3);
}
void UIMiniGameMineSweeper::OnToggleGameArea8x8Changed(bool on) {
    if (on) ChooseGameArea(4);
}
void UIMiniGameMineSweeper::OnToggleGameArea6x6Changed(bool on) {
    if (on) ChooseGameArea(5);
}

void UIMiniGameMineSweeper::SetOperationSwitchesEnabled(bool enabled) {
    SetInteractable(toggleMineSweep, enabled);
    SetInteractable(togglePlaceFlag, enabled);
}

// The two groups are always set to opposite states, so one call both shows one and hides the
// other.
void UIMiniGameMineSweeper::ShowSizeSwitches(bool sizes) {
    SceneNodeUtil::SetActive(operationToggleGroup, !sizes);
    SceneNodeUtil::SetActive(gameAreaToggleGroup, sizes);
}

// An index without a sprite, or a window without the image, leaves the face as it is.
void UIMiniGameMineSweeper::ShowFace(int index) {
    if (stateImage && index >= 0 && index < int(stateSprites.size()))
        stateImage->SetSprite(stateSprites[size_t(index)]);
}

// ---------------------------------------------------------------------------------------------------
// What the game reports

void UIMiniGameMineSweeper::OnSweepOrFlag() {
    // Set by OnRestart, so the next interstitial is requested at the new game's first move and not
    // for a game that is never played. It starts false because Opened has already requested one.
    if (isNeedReloadAD) {
        GameContext::Ads().Interstitial.Load(AdsId::MineSweepEnd());
        isNeedReloadAD = false;
    }
    // Runs once per game. From here on the size switches stay hidden, and OnRestart has something
    // to restart.
    if (!isGameStart) {
        isGameStart = true;
        ShowSizeSwitches(false);
    }
}

// Only opens the panel and always returns true; the player's choice arrives later through
// OnBtnShowAllMine or OnBtnWatchADStopExplode.
bool UIMiniGameMineSweeper::PreFailedCheck() {
    SceneNodeUtil::SetActive(restartBtnCanvas, true);
    return true;
}

void UIMiniGameMineSweeper::GameFailed() {
    // Read by EarnsIntervalAd, so a lost game counts for an ad however few sweeps it took.
    isGameFailed = true;
    SetOperationSwitchesEnabled(false);
    ShowFace(1);
}

void UIMiniGameMineSweeper::GameWin() {
    isGameWin = true;
    SetOperationSwitchesEnabled(false);
    ShowFace(2);
}

// ---------------------------------------------------------------------------------------------------
// The explosion panel and its rewarded ad

void UIMiniGameMineSweeper::OnBtnShowAllMine() {
    // The player turns the ad down: the panel goes and the halted explosion runs on.
    SceneNodeUtil::SetActive(restartBtnCanvas, false);
    game->ProceedExplode();
}

void UIMiniGameMineSweeper::OnBtnWatchADStopExplode() {
    // The panel is not hidden here but in the callback after a success, so a failed ad leaves the
    // choice open.
    ShowRewarded({.unit = AdsId::Rewarded_MineStopExplode(),
                  .loadingCover = netLoadingArea,
                  .button = failWatchADRefreshBtn,
                  .shown = [this](bool ok) { OnWatchADStopExplodeCB(ok); }});
}

void UIMiniGameMineSweeper::OnWatchADStopExplodeCB(bool isSuccess) {
    // A reward that arrives after the player gave up on this explosion (or restarted) undoes nothing.
    if (isSuccess && game->skipTouchOperation) {
        SceneNodeUtil::SetActive(restartBtnCanvas, false);
        game->WatchADStopExplode();
        // The game goes on after the undone blast, so the player must be able to change between
        // sweeping and flagging again.
        SetOperationSwitchesEnabled(true);
    }
    // Done for success and failure alike, so the button can be used for another explosion or
    // another try.
    if (failWatchADRefreshBtn) failWatchADRefreshBtn->SetInteractable(true);
    if (platform::Network::IsLocalAreaNetwork()) {
        Analytics::EventAdsLoadRewarded();
        GameContext::Ads().Rewarded.Load(AdsId::Rewarded_MineStopExplode());
    }
    ShowFace(0);
}

// ---------------------------------------------------------------------------------------------------
// Restart

bool UIMiniGameMineSweeper::EarnsIntervalAd() const {
    // A fifth sweep is enough for an unfinished game; four are not.
    return isGameWin || isGameFailed || game->sweepOperationCount > 4;
}

void UIMiniGameMineSweeper::OnRestart() {
    // Before the first move the board is still fresh, so a restart would change nothing and must
    // not count towards an ad.
    if (!isGameStart) return;
    bool shown = false;
    CommonAdsInterstitial& interstitial = GameContext::Ads().Interstitial;
    if (EarnsIntervalAd()) {
        shown = interstitial.ShowWithInterval(1);
        // Reset even when the interval held the ad back: the count covers only short games since
        // the last longer or finished one.
        noAdRestartCount = 0;
    } else if (game->sweepOperationCount >= 1) {
        // Counts unfinished games of 1 to 4 sweeps. Four such restarts pass without an ad; the
        // fifth makes the count 5, asks for one and starts again from 0. A game with flags but no
        // sweep leaves the count alone.
        if (++noAdRestartCount > 4) {
            shown = interstitial.Show();
            noAdRestartCount = 0;
        }
    }
    if (shown) Analytics::EventAdsInterstitial(kInterstitialName);

    platform::Assets::ReleaseUnused();
    platform::Assets::CollectMemory();

    // Cleared only now, because EarnsIntervalAd above needed the old game's result.
    isGameFailed = isGameWin = isGameStart = false;
    SetOperationSwitchesEnabled(true);
    // The request itself waits for the next OnSweepOrFlag.
    isNeedReloadAD = true;
    // An ad closed before its reward never answered: its button stayed off for the old game only.
    if (failWatchADRefreshBtn && !failWatchADRefreshBtn->Interactable()) {
        failWatchADRefreshBtn->SetInteractable(true);
        if (platform::Network::IsLocalAreaNetwork()) {
            Analytics::EventAdsLoadRewarded();
            GameContext::Ads().Rewarded.Load(AdsId::Rewarded_MineStopExplode());
        }
    }
    // An ad still loading for the old game's explosion would only be watched for nothing.
    StopRewardedLoad();

    // The new board comes first, then the window returns to the state Opened gave it: playing
    // face, no panel, size switches shown.
    game->NewGame();
    ShowFace(0);
    SceneNodeUtil::SetActive(restartBtnCanvas, false);
    ShowSizeSwitches(true);
}

// Handlers are registered under strings, so renaming a method in C++ does not change the name it
// is registered under.
REGISTER_COMPONENT(UIMiniGameMineSweeper, UIMiniGameMineSweeper) {
    type.Handler("OnToggleMineSweepChanged", &UIMiniGameMineSweeper::OnToggleMineSweepChanged)
        .Handler("OnTogglePlaceFlagChanged", &UIMiniGameMineSweeper::OnTogglePlaceFlagChanged)
        .Handler("OnToggleGameArea10x10Mine16Changed",
                 &UIMiniGameMineSweeper::OnToggleGameArea10x10Mine16Changed)
        .Handler("OnToggleGameArea10x10Mine14Changed",
                 &UIMiniGameMineSweeper::OnToggleGameArea10x10Mine14Changed)
        .Handler("OnToggleGameArea10x10Mine12Changed",
                 &UIMiniGameMineSweeper::OnToggleGameArea10x10Mine12Changed)
        .Handler("OnToggleGameArea10x10Mine10Changed",
                 &UIMiniGameMineSweeper::OnToggleGameArea10x10Mine10Changed)
        .Handler("OnToggleGameArea8x8Changed", &UIMiniGameMineSweeper::OnToggleGameArea8x8Changed)
        .Handler("OnToggleGameArea6x6Changed", &UIMiniGameMineSweeper::OnToggleGameArea6x6Changed)
        .Handler("OnBtnShowAllMine", &UIMiniGameMineSweeper::OnBtnShowAllMine)
        .Handler("OnBtnWatchADStopExplode", &UIMiniGameMineSweeper::OnBtnWatchADStopExplode)
        .Handler("OnRestart", &UIMiniGameMineSweeper::OnRestart)
        .Handler("OnClose", &UIMiniGameMineSweeper::OnClose);
}

}  // namespace MiniGame::MineSweeper
