/*
 * Registers one context as current and routes the static reads through it, with fallbacks while
 * there is none.
 */
#include "desk/GameContext.h"

#include "model/Data.h"
#include "platform/app/Engine.h"
#include "services/CommonAds.h"

GameContext::GameContext(Data* data, platform::Random& random)
    : random(random), data_(data) {
    // Pushed first, so the destructor's reverse walk ends the ads after the other managers.
    Own<CommonAds>();
    SetCurrent(this);
}

GameContext::~GameContext() {
    // Comes before the ends run, so managers ending below can't reach this context through
    // Current().
    Forget(this);
    for (auto end = ends_.rbegin(); end != ends_.rend(); ++end) (*end)();
}

void GameContext::SetData(Data* data) {
    data_ = data;
}

Data* GameContext::Saved() {
    const GameContext* context = Current();
    return context ? context->SavedData() : nullptr;
}

platform::Random& GameContext::Rng() {
    GameContext* context = Current();
    return context ? context->random : platform::Engine::Get().GetRandom();
}

CommonAds& GameContext::Advertising() const {
    return CommonAds::Instance();
}

CommonAds& GameContext::Ads() {
    const GameContext* context = Current();
    return context ? context->Advertising() : CommonAds::Instance();
}

// False without a context, saved data or a server version.
bool GameContext::SetupDue() {
    const Data* data = Saved();
    return data && data->serverVersion && data->serverVersion->needSetup;
}
