/*
 * Owns the running game mode and switches between modes. A menu request shows the chooser and
 * links it back to this object, so its buttons can call ChangeGameMode with the mode picked; other
 * requests leave the old mode and build the new one, whose constructor starts it. Updates go to
 * the mode if there is one.
 */
#include "minigames/bug_rush/MiniGameBugRush.h"

#include "foundation/UIManager.h"
#include "minigames/bug_rush/BugRushGameModeGuided.h"
#include "minigames/bug_rush/BugRushGameModeLimitTime.h"
#include "minigames/bug_rush/BugRushGameModeUnlimitTime.h"
#include "minigames/bug_rush/UIMiniGameBugRush.h"

namespace MiniGame::BugRush {

MiniGameBugRush::MiniGameBugRush(EGameMode eGameMode) {
    ChangeGameMode(eGameMode, 0);
}

MiniGameBugRush::~MiniGameBugRush() = default;

void MiniGameBugRush::ChangeGameMode(EGameMode eGameMode, int limitSec) {
    if (eGameMode == EGameMode::Menu) {
        UIMiniGameBugRush* chooser = UIManager::Instance().ShowUI<UIMiniGameBugRush>();
        if (chooser) chooser->minigame = this;
        chooser_ = chooser;
        return;
    }
    // Only the chooser changes an open game's mode, and it has none yet; a mode that exists is left first.
    if (gameMode) gameMode->Exit();
    switch (eGameMode) {
        case EGameMode::First:
            gameMode = std::make_unique<BugRushGameModeFirst>();
            break;
        case EGameMode::Second:
            gameMode = std::make_unique<BugRushGameModeSecond>();
            break;
        case EGameMode::LimitTime:
            gameMode = std::make_unique<BugRushGameModeLimitTime>(limitSec);
            break;
        // UnlimitTime and unknown values land here; Menu has returned above.
        default:
            gameMode = std::make_unique<BugRushGameModeUnlimitTime>();
            break;
    }
}

void MiniGameBugRush::OnUpdate() {
    if (gameMode) gameMode->OnUpdate();
}

void MiniGameBugRush::Exit() {
    if (UIMiniGameBugRush* chooser = chooser_.Get()) {
        // The link is cut before the destroy, so a late button press finds no game to change.
        chooser->minigame = nullptr;
        chooser->GetNode()->Destroy();
    }
    chooser_ = nullptr;
    if (gameMode) gameMode->Exit();
}

}  // namespace MiniGame::BugRush
