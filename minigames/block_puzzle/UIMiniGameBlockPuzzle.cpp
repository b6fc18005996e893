/*
 * Runs the block puzzle's window: it loads the play scene under playArea, links it to
 * Game::Instance, and handles failing, restarting, closing and the ads. Opened and OnRestart both
 * lead to StartGame, and DestroyPlayScene undoes its links. GameFailed shows the masks and the
 * restart button; from there the player restarts, closes, or goes on through a rewarded ad, which
 * ends in OnFailWatchADRestartCB. Scores must be recorded while the play scene is still linked,
 * because GameRecord reads them from its logic.
 */
#include "minigames/block_puzzle/UIMiniGameBlockPuzzle.h"

#include <fmt/format.h>

#include <chrono>

#include "desk/GameContext.h"
#include "desk/GameEntry.h"
#include "foundation/SceneNodeUtil.h"
#include "minigames/block_puzzle/BlockFTUEManager.h"
#include "minigames/block_puzzle/BlockGame.h"
#include "minigames/block_puzzle/GameLogic.h"
#include "minigames/block_puzzle/GameRecord.h"
#include "platform/app/Engine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/input/Camera.h"
#include "platform/input/WorldTransform.h"
#include "platform/resources/BuildSettings.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/services/Links.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "services/AdsId.h"
#include "services/Analytics.h"
#include "services/CommonAds.h"

namespace MiniGame::Block {
namespace {
constexpr const char* kPlayScene = "Prefabs/Game/MiniGameBlockPuzzleSceneRoot";

// Without a current GameEntry this counts as no wifi, so no rewarded ad is loaded ahead.
bool OnWifi() {
    return GameEntry::Current() && GameEntry::Current()->IsWifiNetwork();
}

constexpr const char* kInterstitialName = "minigame_block";
}  // namespace

template <class V>
void UIMiniGameBlockPuzzle::Fields(V& v) {
    v("score", score);
    v("highestScore", highestScore);
    v("gameAreaMask", gameAreaMask);
    v("refreshAreaMask", refreshAreaMask);
    v("watchADRefreshBtn", watchADRefreshBtn);
    v("watchADRefreshArea", watchADRefreshArea);
    v("restartBtnCanvas", restartBtnCanvas);
    v("failWatchADRefreshBtn", failWatchADRefreshBtn);
    v("netLoadingArea", netLoadingArea);
    v("playArea", playArea);
    v("playScale", playScale);
    // The play scene is loaded under playArea and scaled by playScale; a scale of 0 would make the
    // board vanish. Labels such as `score` may be left unset.
    v.FailIf(!playArea, "UIMiniGameBlockPuzzle needs playArea");
    v.FailIf(playScale <= 0, "playScale must be above 0");
}

DEFINE_TEMPLATE_FIELDS(UIMiniGameBlockPuzzle);

void UIMiniGameBlockPuzzle::Opened() {
    SceneNodeUtil::SetActive(netLoadingArea, false);
    // Loaded ahead, so that it can be ready when the first game ends.
    GameContext::Ads().Interstitial.Load(AdsId::BlockGameEnd());
    if (OnWifi()) {
        Analytics::EventAdsLoadRewarded();
        GameContext::Ads().Rewarded.Load(AdsId::Rewarded_BlockRefresh());
    }
    StartGame();
}

// Null while no play scene is loaded, or when its root lacks the component; callers have to check.
GameLogic* UIMiniGameBlockPuzzle::Logic() const {
    platform::Node* root = playSceneRoot.Get();
    return root ? root->GetComponent<GameLogic>() : nullptr;
}

void UIMiniGameBlockPuzzle::ApplyPlayScale() {
    platform::Node* root = playSceneRoot.Get();
    platform::Camera* cam = platform::Camera::Main();
    if (!root || !cam || !playArea) return;
    // Like the canvas: one play unit takes playScale layout units of the window.
    const float pixelsPerWorldUnit = cam->PixelsPerUnit(platform::Engine::Get().ScreenSize());
    // The play area's own pixels per layout unit: the canvas's, and the window's when it is drawn smaller
    // to fit a low desk.
    const platform::Canvas* canvas = playArea->GetComponentInParent<platform::Canvas>();
    // A scale of 0 or less is unusable, so the canvas's own factor stands in, or 1 without a
    // canvas.
    float unit = playArea->UnitScale();
    if (unit <= 0)
        unit = canvas ? canvas->ScaleFactor(platform::Engine::Get().ScreenSize(),
                                            platform::Engine::Get().Density())
                      : 1;
    // For example, 2 pixels per layout unit, a playScale of 50 and 100 pixels per world unit give
    // a scale of 1.
    const float k = unit * playScale / pixelsPerWorldUnit;
    root->SetLocalScale({k, k, 1});
}

// Repeated here because the screen size and the window's scale can change while the game is open.
void UIMiniGameBlockPuzzle::LateUpdate() {
    ApplyPlayScale();
}

// An earlier play scene must be destroyed first, since playSceneRoot is overwritten here. If the
// scene can't be made, the window stays open without a game.
void UIMiniGameBlockPuzzle::StartGame() {
    SceneNodeUtil::SetActive(watchADRefreshArea, false);
    isGameFailed = false;
    // A rewarded ad closed before its reward never answered: its button stayed off for that game only,
    // and no ad was fetched after it.
    const auto waiting = [](platform::Button* b) { return b && !b->Interactable(); };
    if (waiting(watchADRefreshBtn) || waiting(failWatchADRefreshBtn)) {
        if (watchADRefreshBtn) watchADRefreshBtn->SetInteractable(true);
        if (failWatchADRefreshBtn) failWatchADRefreshBtn->SetInteractable(true);
        Analytics::EventAdsLoadRewarded();
        GameContext::Ads().Rewarded.Load(AdsId::Rewarded_BlockRefresh());
    }
    platform::Node* root = SceneNodeUtil::Load(kPlayScene, playArea);
    playSceneRoot = root;
    GameLogic* logic = root ? root->GetComponent<GameLogic>() : nullptr;
    if (!logic) {
        platform::Log::Error(std::string("can't make the block puzzle's play scene ") + kPlayScene);
        return;
    }
    // Scaled before the game starts, without waiting for the next LateUpdate.
    ApplyPlayScale();
    Game* game = Game::Instance;
    if (game) {
        // Linked before GameStart or GameStartFTUE, so that code run from them can already reach
        // the window and the logic through Game::Instance.
        game->ui = this;
        game->gameLogic = logic;
    }
    if (FTUEManager::Instance().isFinishFTUECommon)
        logic->GameStart(this);
    else
        logic->GameStartFTUE(this);
    // Sets the label alone; the score itself is kept by GameScore.
    SetScore(0);
    // Shows the all-time record, or 0 when there is no record component.
    if (highestScore)
        highestScore->SetText(std::to_string(game && game->gameRecord ? game->gameRecord->data.history : 0));
    SceneNodeUtil::SetActive(restartBtnCanvas, false);
    SceneNodeUtil::SetActive(gameAreaMask, false);
    SceneNodeUtil::SetActive(refreshAreaMask, false);
    Analytics::EventMiniGameStartNew("block");
}

void UIMiniGameBlockPuzzle::DestroyPlayScene() {
    if (platform::Node* root = playSceneRoot.Get()) {
        // Hidden at once, so that its pieces take no touch before the end of the frame.
        root->SetActive(false);
        root->Destroy();
    }
    // Cleared by hand, so that nothing reaches the old scene in the rest of the frame.
    playSceneRoot = {};
    if (Game::Instance) Game::Instance->gameLogic = {};
}

// The record check comes first: DestroyPlayScene clears the gameLogic link it reads the score
// through. A game left halfway thus still counts for the records.
void UIMiniGameBlockPuzzle::Leaving(bool) {
    Game* game = Game::Instance;
    if (game && game->gameRecord) game->gameRecord->CheckRecord();
    DestroyPlayScene();
    if (game) game->ui = {};
}

void UIMiniGameBlockPuzzle::SetScore(int value) {
    if (score) score->SetText(std::to_string(value));
}

// The score is recorded now, and again in Leaving. The second check does no harm, since an equal
// score beats nothing, and it catches points made after going on.
void UIMiniGameBlockPuzzle::GameFailed() {
    isGameFailed = true;
    if (Game::Instance && Game::Instance->gameRecord) Game::Instance->gameRecord->CheckRecord();
    SceneNodeUtil::SetActive(restartBtnCanvas, true);
    SceneNodeUtil::SetActive(gameAreaMask, true);
    SceneNodeUtil::SetActive(refreshAreaMask, true);
    // New pieces are no use to a lost game; going on after the ad refreshes them anyway.
    SceneNodeUtil::SetActive(watchADRefreshArea, false);
    // OnFailWatchADRestartCB may have switched it off in an earlier loss.
    if (failWatchADRefreshBtn) failWatchADRefreshBtn->SetInteractable(true);
}

// OnRestart raises the flag after using the interstitial; the load happens at the next call here,
// once per flag.
void UIMiniGameBlockPuzzle::CheckADReload() {
    if (!isNeedReloadAD) return;
    GameContext::Ads().Interstitial.Load(AdsId::BlockGameEnd());
    isNeedReloadAD = false;
}

void UIMiniGameBlockPuzzle::SetADRefreshVisible(bool visible) {
    SceneNodeUtil::SetActive(watchADRefreshArea, visible);
}

void UIMiniGameBlockPuzzle::OnRestart() {
    InterstitialWithInterval(kInterstitialName);
    isNeedReloadAD = true;
    // Destroy before start: the other way round, the new scene would be the one destroyed and its
    // links cleared.
    DestroyPlayScene();
    StartGame();
}

// Does nothing during the tutorial or while the question is already open. A lost game closes
// without asking, as there is no progress to protect.
void UIMiniGameBlockPuzzle::OnClose() {
    if (!FTUEManager::Instance().isFinishFTUECommon) return;
    if (AskingToQuit()) return;
    if (isGameFailed) {
        InterstitialWithInterval(kInterstitialName);
        Leave();
        Analytics::EventMiniGameExit("block");
        return;
    }
    // The play scene is hidden while the question is open; CancleExit shows it again.
    SceneNodeUtil::SetActive(playSceneRoot.Get(), false);
    AskToQuit(
        "Block Puzzle", [this] { ConfirmExit(); }, [this] { CancleExit(); });
}

void UIMiniGameBlockPuzzle::ConfirmExit() {
    // The round is read before leaving, which destroys the scene. A player still in the first
    // round gets no interstitial.
    if (GameLogic* logic = Logic(); logic && logic->round > 1) InterstitialWithInterval(kInterstitialName);
    if (Game* game = Game::Instance)
        game->ExitGame();
    else
        Leave();
}

void UIMiniGameBlockPuzzle::CancleExit() {
    SceneNodeUtil::SetActive(playSceneRoot.Get(), true);
}

void UIMiniGameBlockPuzzle::OnFullVersionBtn() {
    Analytics::EventOutLink("block");
    platform::Links::Open("market://details?id=" +
                          platform::BuildSettings::GetString("StoreAppId_BlockPuzzle"));
    using namespace std::chrono;
    // The date is the UTC day, written as month/day/year without padding: 5 January 2026 gives
    // "1/5/2026".
    const auto days = floor<std::chrono::days>(platform::Engine::Get().GetClock().UtcNow());
    const year_month_day ymd{days};
    platform::Prefs::SetString("Goto_Timbergrid",
                               fmt::format("{}/{}/{}", static_cast<unsigned>(ymd.month()),
                                           static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year())));
}

// Both rewarded buttons share this request. They differ in the button passed along and in `shown`,
// the method called with the ad's outcome.
void UIMiniGameBlockPuzzle::WatchRewarded(platform::Button* button,
                                          void (UIMiniGameBlockPuzzle::*shown)(bool)) {
    ShowRewarded({.unit = AdsId::Rewarded_BlockRefresh(),
                  .loadingCover = netLoadingArea,
                  .button = button,
                  .shown = [this, shown](bool ok) { (this->*shown)(ok); },
                  .loaded = [this](bool ok) { OnFailWatchADRestartCB(ok); },
                  .countLoad = true});
}

void UIMiniGameBlockPuzzle::OnWatchADRefreshBtn() {
    WatchRewarded(watchADRefreshBtn, &UIMiniGameBlockPuzzle::OnWatchADRefreshCB);
}

// Uses up the offer: the refresh area is hidden, the pieces are replaced, and the next rewarded ad
// is loaded.
void UIMiniGameBlockPuzzle::OnWatchADRefreshCB(bool) {
    if (watchADRefreshBtn) watchADRefreshBtn->SetInteractable(true);
    SceneNodeUtil::SetActive(watchADRefreshArea, false);
    if (GameLogic* logic = Logic()) logic->RefreshBlockSetNoWhereToPlace();
    Analytics::EventAdsLoadRewarded();
    GameContext::Ads().Rewarded.Load(AdsId::Rewarded_BlockRefresh());
}

void UIMiniGameBlockPuzzle::OnFailWatchADRestartBtn() {
    WatchRewarded(failWatchADRefreshBtn, &UIMiniGameBlockPuzzle::OnFailWatchADRestartCB);
}

void UIMiniGameBlockPuzzle::OnFailWatchADRestartCB(bool isSuccess) {
    if (!isSuccess) return;
    GameLogic* logic = Logic();
    if (!logic) return;
    // The pieces are refreshed before the failure check, so CheckGameFail judges the new ones.
    logic->RefreshBlockSetNoWhereToPlace();
    if (isGameFailed && logic->CheckGameFail()) {
        // No shape of this round fits the board any more: going on would leave only dark pieces, so the
        // lost game stays, with restart and close.
        if (failWatchADRefreshBtn) failWatchADRefreshBtn->SetInteractable(false);
        return;
    }
    if (Game::Instance) Game::Instance->GameFailedRefreshRestart();
    // From here the game counts as running again, so OnClose asks before leaving.
    isGameFailed = false;
    SceneNodeUtil::SetActive(restartBtnCanvas, false);
    SceneNodeUtil::SetActive(gameAreaMask, false);
    SceneNodeUtil::SetActive(refreshAreaMask, false);
    SceneNodeUtil::SetActive(watchADRefreshArea, false);
    if (OnWifi()) {
        Analytics::EventAdsLoadRewarded();
        GameContext::Ads().Rewarded.Load(AdsId::Rewarded_BlockRefresh());
    }
}

// Gives the centre of a board cell in screen pixels, or (0, 0) when the scene, camera or logic is
// missing. The tutorial's overlay uses it to place its pointer.
platform::Vec2 UIMiniGameBlockPuzzle::CellPixel(int x, int y) const {
    platform::Node* root = playSceneRoot.Get();
    platform::Camera* cam = platform::Camera::Main();
    GameLogic* logic = Logic();
    if (!root || !cam || !logic) return {};
    const platform::Vec3 w = platform::WorldTransform::Position(*root);
    const platform::Vec2 k = platform::WorldTransform::Scale(*root);
    const platform::Vec3 g = logic->gameArea->LocalPosition();
    const float cell = GameConst::BlockGameAreaSize;
    // Cell (4, 4) sits on gameArea's origin, and y runs against the world's axis: cell (6, 3) is
    // two cells towards larger x and one towards larger world y. gameArea's local position is
    // scaled as that of a direct child of the root.
    const platform::Vec2 world{w.x + (g.x + cell * (x - 4)) * k.x, w.y + (g.y + cell * (4 - y)) * k.y};
    const platform::Vec2 screen = platform::Engine::Get().ScreenSize();
    return platform::Camera::ScreenToPixel(cam->WorldToScreen(world), screen);
}

void UIMiniGameBlockPuzzle::Destroyed() {
    // Closed from outside while the tutorial ran: it starts again next time.
    FTUEManager::Instance().AbortCommon();
    // The links are cleared only if they are still this window's; another window may have taken
    // them over by now.
    if (Game::Instance && Game::Instance->ui.Get() == this) {
        Game::Instance->ui = {};
        Game::Instance->gameLogic = {};
    }
}

REGISTER_COMPONENT(UIMiniGameBlockPuzzle, UIMiniGameBlockPuzzle) {
    type.Handler("OnRestart", &UIMiniGameBlockPuzzle::OnRestart)
        .Handler("OnClose", &UIMiniGameBlockPuzzle::OnClose)
        .Handler("OnFullVersionBtn", &UIMiniGameBlockPuzzle::OnFullVersionBtn)
        .Handler("OnWatchADRefreshBtn", &UIMiniGameBlockPuzzle::OnWatchADRefreshBtn)
        .Handler("OnFailWatchADRestartBtn", &UIMiniGameBlockPuzzle::OnFailWatchADRestartBtn);
}

}  // namespace MiniGame::Block
