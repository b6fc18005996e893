#pragma once
#include "minigames/bug_rush/BugRushGameMode.h"

namespace MiniGame::BugRush {

// The game without a time limit: the speed rises with play time, and the game ends when an error would
// push the open score above the blue-screen score.
class BugRushGameModeUnlimitTime final : public BugRushGameMode {
public:
    BugRushGameModeUnlimitTime();
    bool OnUpdate() override;
    void CreateRandError() override;
    void ShowBlueScreen() override;
    // Also plays the reboot.
    void Exit() override;

    // The speed factor for the play time so far, passed on to the window when it changes.
    void UpdateTimeScale();

protected:
    platform::Routine StartRoutine() override;
};

}  // namespace MiniGame::BugRush
