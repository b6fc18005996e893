#pragma once
#include "minigames/bug_rush/BugRushGameMode.h"

namespace MiniGame::BugRush {

// A timed game of timeSec seconds: every new error adds to the open score; the count-down ends it.
class BugRushGameModeLimitTime final : public BugRushGameMode {
public:
    int timeSec = 0;

    explicit BugRushGameModeLimitTime(int timeSec);
    bool OnUpdate() override;
    void CreateRandError() override;
    void ShowBlueScreen() override;
    void Exit() override;

protected:
    platform::Routine StartRoutine() override;
};

}  // namespace MiniGame::BugRush
