/*
 * Offers the game lengths and hands the choice back to the MiniGameBugRush that opened the screen.
 * Each button first checks that the chooser is not already closing, then Leave requests its
 * destroy and gives out the game pointer, on which ChangeGameMode starts the chosen mode. During
 * the tutorial's menu step the screen narrows to the 20-second button, which then leads to the
 * second guided game.
 */
#include "minigames/bug_rush/UIMiniGameBugRush.h"

#include "desk/MiniGameManager.h"
#include "minigames/bug_rush/MiniGameBugRush.h"
#include "desk/FTUEManager.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Button.h"
#include "services/NewUserStep.h"

namespace MiniGame::BugRush {

namespace {
bool AtBugRushUIStep() {
    return FTUEManager::Instance().GuidesBugRushMenu();
}
}  // namespace

template <class V>
void UIMiniGameBugRush::Fields(V& v) {
    v("closeBtn", closeBtn);
    v("limitTime20SecBtn", limitTime20SecBtn);
    v("limitTime45SecBtn", limitTime45SecBtn);
    v("limitTime2MinBtn", limitTime2MinBtn);
    v("unlimitTimeBtn", unlimitTimeBtn);
}

DEFINE_TEMPLATE_FIELDS(UIMiniGameBugRush);

void UIMiniGameBugRush::Start() {
    if (!AtBugRushUIStep()) return;
    GameEvents::Raise(GameEvent::BugRushMenuShown);
    for (platform::Button* b : {limitTime45SecBtn, limitTime2MinBtn, unlimitTimeBtn})
        if (b) b->SetInteractable(false);
    if (closeBtn) closeBtn->GetNode()->SetActive(false);
}

// The node is only marked for destruction at this point, so the member can still be read; it is
// cleared so that a second call gives null.
MiniGameBugRush* UIMiniGameBugRush::Leave() {
    GetNode()->Destroy();
    MiniGameBugRush* game = minigame;
    minigame = nullptr;
    return game;
}

void UIMiniGameBugRush::Close() {
    // Presses can still arrive between the destroy request and the real removal.
    if (GetNode()->IsDestroyRequested()) return;
    Leave();
    MiniGameManager::Instance().ExitCurrentMiniGame();
}

void UIMiniGameBugRush::OnBtnLimitTime20Sec() {
    if (GetNode()->IsDestroyRequested()) return;
    MiniGameBugRush* game = Leave();
    if (!game) return;
    // Tested before ShortBugRushChosen is raised, since that event may move the tutorial on.
    if (AtBugRushUIStep()) {
        NewUserStep::Step(3);
        GameEvents::Raise(GameEvent::ShortBugRushChosen);
        // The 0 is unused: the guided game brings its own limit.
        game->ChangeGameMode(MiniGameBugRush::EGameMode::Second, 0);
    } else {
        game->ChangeGameMode(MiniGameBugRush::EGameMode::LimitTime, 20);
    }
}

void UIMiniGameBugRush::OnBtnLimitTime45Sec() {
    if (GetNode()->IsDestroyRequested()) return;
    if (MiniGameBugRush* game = Leave()) game->ChangeGameMode(MiniGameBugRush::EGameMode::LimitTime, 45);
}

void UIMiniGameBugRush::OnBtnLimitTime2Min() {
    if (GetNode()->IsDestroyRequested()) return;
    // Two minutes, given in seconds.
    if (MiniGameBugRush* game = Leave()) game->ChangeGameMode(MiniGameBugRush::EGameMode::LimitTime, 120);
}

void UIMiniGameBugRush::OnBtnUnlimitTime() {
    if (GetNode()->IsDestroyRequested()) return;
    if (MiniGameBugRush* game = Leave()) game->ChangeGameMode(MiniGameBugRush::EGameMode::UnlimitTime, 0);
}

REGISTER_COMPONENT(UIMiniGameBugRush, UIMiniGameBugRush) {
    type.Handler("Close", &UIMiniGameBugRush::Close)
        .Handler("OnBtnLimitTime20Sec", &UIMiniGameBugRush::OnBtnLimitTime20Sec)
        .Handler("OnBtnLimitTime45Sec", &UIMiniGameBugRush::OnBtnLimitTime45Sec)
        .Handler("OnBtnLimitTime2Min", &UIMiniGameBugRush::OnBtnLimitTime2Min)
        .Handler("OnBtnUnlimitTime", &UIMiniGameBugRush::OnBtnUnlimitTime);
}

}  // namespace MiniGame::BugRush
