/*
 * Switches between the desktop and one current mini-game and passes the frame ticks on to it.
 * miniGame receives the ticks, while owned_ is filled only for a game handed over as a unique_ptr.
 * On leaving, an owned game moves to retired_ and is destroyed at the next OnUpdate, so it can end
 * itself from inside its own tick.
 */
#include "shell/MiniGameManager.h"

#include "hardware/UIHardwareShop.h"
#include "platform/services/Assets.h"
#include "services/CommonAds.h"
#include "shell/Desktop.h"

void MiniGameManager::EnterGame(IMiniGame* game) {
    // The owning overload has already put this game in owned_; clearing then would retire the very
    // game being entered.
    if (owned_.get() != game) ClearCurrent();
    miniGame = game;
    // The run manager hides the server window here once it exists (ServerRunManager::GotoMiniGame).
    if (Desktop::Instance) Desktop::Instance->buttonEnable = false;
    if (UIHardwareShop::Instance) UIHardwareShop::Instance->GetNode()->Destroy();
    ReleaseMemory();
    CommonAds::Instance().ClearShowedAd();
}

void MiniGameManager::EnterGame(std::unique_ptr<IMiniGame> game) {
    ClearCurrent();
    owned_ = std::move(game);
    EnterGame(owned_.get());
}

void MiniGameManager::OnCurrentMiniGameExit() {
    ClearCurrent();
    // The run manager shows the server window again here once it exists (ServerRunManager::BackFromMiniGame).
    if (Desktop::Instance) Desktop::Instance->buttonEnable = true;
}

void MiniGameManager::ExitCurrentMiniGame() {
    IMiniGame* game = miniGame;
    if (!game) return;
    game->Exit();
    ClearCurrent();
    if (Desktop::Instance) {
        Desktop::Instance->buttonEnable = true;
        Desktop::Instance->CheckFTUE();
    }
    ReleaseMemory();
    CommonAds::Instance().ClearShowedAd();
}

void MiniGameManager::OnUpdate() {
    // Comes before the tick, so a game retired during this update lives until the next one.
    retired_.reset();
    if (miniGame) miniGame->OnUpdate();
}

void MiniGameManager::OnFixedUpdate() {
    if (miniGame) miniGame->OnFixedUpdate();
}

void MiniGameManager::ClearCurrent() {
    miniGame = nullptr;
    if (owned_) retired_ = std::move(owned_);
}

void MiniGameManager::ReleaseMemory() {
    platform::Assets::ReleaseUnused();
    platform::Assets::CollectMemory();
}
