#include "desk/MiniGameManager.h"

#include <algorithm>

#include "desk/GameContext.h"
#include "platform/services/Assets.h"
#include "services/CommonAds.h"

void MiniGameManager::EnterGame(IMiniGame* game) {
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

void MiniGameManager::AddListener(IMiniGameListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void MiniGameManager::RemoveListener(IMiniGameListener* listener) {
    std::erase(listeners_, listener);
}

template <class Tell>
void MiniGameManager::Notify(Tell tell) {
    // A copy, so that listeners may come and go while they are told; one removed meanwhile is skipped.
    const std::vector<IMiniGameListener*> snapshot = listeners_;
    for (IMiniGameListener* listener : snapshot)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) tell(*listener);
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
    if (owned_) retired_ = std::move(owned_);
}

void MiniGameManager::ReleaseMemory() {
    platform::Assets::ReleaseUnused();
    platform::Assets::CollectMemory();
}
