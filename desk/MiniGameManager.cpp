/*
 * Holds the current mini-game, passes the frame and physics ticks to it and tells the listeners
 * when it comes and goes. An owned mini-game that is left waits in retired_ until the next
 * OnUpdate frees it. Both ways out clear the current game before notifying, so listeners already
 * find none.
 */
#include "desk/MiniGameManager.h"

#include "desk/GameContext.h"
#include "platform/services/Assets.h"
#include "services/CommonAds.h"

void MiniGameManager::EnterGame(IMiniGame* game) {
    // The owning overload has filled owned_ by now; clearing here would retire the very game being
    // entered.
    if (owned_.get() != game) ClearCurrent();
    miniGame = game;
    if (game) Notify([game](IMiniGameListener& l) { l.OnMiniGameEntered(*game); });
    ReleaseMemory();
    GameContext::Ads().ClearShowedAd();
}

void MiniGameManager::EnterGame(std::unique_ptr<IMiniGame> game) {
    ClearCurrent();
    owned_ = std::move(game);
    EnterGame(owned_.get());
}

void MiniGameManager::OnCurrentMiniGameExit() {
    ClearCurrent();
    Notify([](IMiniGameListener& l) { l.OnMiniGameLeft(false); });
}

void MiniGameManager::ExitCurrentMiniGame() {
    IMiniGame* game = miniGame;
    if (!game) return;
    game->Exit();
    ClearCurrent();
    Notify([](IMiniGameListener& l) { l.OnMiniGameLeft(true); });
    ReleaseMemory();
    GameContext::Ads().ClearShowedAd();
}

platform::Subscription MiniGameManager::AddListener(IMiniGameListener* listener) {
    FAIL_COND_V_MSG(!listener, platform::Subscription(), "a mini-game listener that is null");
    return listeners_.Add([listener](const Tell& tell) { tell(*listener); }, listener);
}

void MiniGameManager::OnUpdate() {
    retired_.reset();
    if (miniGame) miniGame->OnUpdate();
}

void MiniGameManager::OnFixedUpdate() {
    if (miniGame) miniGame->OnFixedUpdate();
}

void MiniGameManager::ClearCurrent() {
    miniGame = nullptr;
    // Without the check, a second clear before the next tick would move null in and free the
    // retired game too early.
    if (owned_) retired_ = std::move(owned_);
}

void MiniGameManager::ReleaseMemory() {
    platform::Assets::ReleaseUnused();
    platform::Assets::CollectMemory();
}
