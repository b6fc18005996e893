#pragma once
#include "errors/IErrorControlRemoveListener.h"
#include "minigames/bug_rush/BugRushGameMode.h"
#include "desk/GameEvents.h"

class ErrorControl;

namespace MiniGame::BugRush {

// What sets the tutorial's two guided games apart.
struct GuidedGame {
    // The fixed error the tutorial points at: an index into the mode's kind list.
    int fixedError = 0;
    // Raised when the fixed error is up, for the tutorial to point at it.
    GameEvent shown = GameEvent::FirstGuidedErrorShown;
    // Seconds of play once the fixed error is answered.
    int limit = 10;
    BlueScreenLimitTime::BlueScreenSource source = BlueScreenLimitTime::BlueScreenSource::BugRushFirstGame;
    // New-player milestones when the fixed error is answered (0: none) and at the blue screen.
    int stepOnAnswer = 0;
    int stepOnBlueScreen = 0;
};

// A guided tutorial game: the window boots, one fixed error opens in the middle of the desk with the
// step's pointer, and only once the player has answered it do random errors come and the clock run.
// Its errors never add to the open score, so the stability stays at 100.
class BugRushGameModeGuided : public BugRushGameMode, public IErrorControlRemoveListener {
public:
    // The fixed error has been answered.
    bool ftueOver = false;

    // The fixed error's window answered: the tutorial step is done and the game begins.
    void RemoveError(ErrorControl* errorControl) override;
    bool OnUpdate() override;
    // A window at a random place; the open score is not raised.
    void CreateRandError() override;
    void ShowBlueScreen() override;
    void Exit() override;

    // The fixed error's window while it is open.
    ErrorControl* FixedErrorWindow() const { return fixedWindow_.Get(); }

protected:
    BugRushGameModeGuided(EGameMode gameMode, const GuidedGame& guided);
    platform::Routine StartRoutine() override;

private:
    GuidedGame guided_;
    platform::Ref<ErrorControl> fixedWindow_;
};

// The tutorial's first game: fixed error 0, 10 seconds.
class BugRushGameModeFirst final : public BugRushGameModeGuided {
public:
    BugRushGameModeFirst();
};

// The tutorial's second game: fixed error 4, 15 seconds.
class BugRushGameModeSecond final : public BugRushGameModeGuided {
public:
    BugRushGameModeSecond();
};

}  // namespace MiniGame::BugRush
