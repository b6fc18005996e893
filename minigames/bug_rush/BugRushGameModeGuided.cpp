/*
 * Plays the two guided games of the tutorial with one shared class and a GuidedGame record per
 * game. The boot routine opens the server window, puts up the fixed error and makes this mode its
 * remove listener. Until the answer arrives through RemoveError, ftueOver stays false and OnUpdate
 * returns before the base update and the count-down. The blue screen later reports the closing
 * milestone and opens with the same limit that the count-down used.
 */
#include "minigames/bug_rush/BugRushGameModeGuided.h"

#include "errors/ErrorControl.h"
#include "model/GameConst.h"
#include "services/NewUserStep.h"

namespace MiniGame::BugRush {

using Source = BlueScreenLimitTime::BlueScreenSource;

BugRushGameModeGuided::BugRushGameModeGuided(EGameMode gameMode, const GuidedGame& guided)
    : BugRushGameMode(gameMode), guided_(guided) {}

BugRushGameModeFirst::BugRushGameModeFirst()
    : BugRushGameModeGuided(EGameMode::First,
                            GuidedGame{0, GameEvent::FirstGuidedErrorShown, GameConst::FirstBugRushTime,
                                       Source::BugRushFirstGame, 1, 2}) {
    // StartRoutine is virtual, so it is begun here, once guided_ and the override are in place,
    // and not in a base constructor.
    BeginStartRoutine();
}

BugRushGameModeSecond::BugRushGameModeSecond()
    : BugRushGameModeGuided(EGameMode::Second,
                            GuidedGame{4, GameEvent::SecondGuidedErrorShown, GameConst::SecondBugRushTime,
                                       Source::BugRushSecondGame, 0, 4}) {
    BeginStartRoutine();
}

platform::Routine BugRushGameModeGuided::StartRoutine() {
    co_await OpenServer(1, 0);
    if (!server.Get()) co_return;
    RTErrorData fixed = errorManager.CreateErrorData(guided_.fixedError);
    ErrorControl* window = errorManager.LoadErrorWindow(fixed, false);
    if (window) {
        window->SetPosition({0, 0});
        window->removeListener = this;
        // Counted as solved at once; its answer comes to this mode, not to the manager.
        errorManager.RemoveError(window);
        fixedWindow_ = window;
    }
    // Raised after fixedWindow_ is set, so a handler can already find the window through
    // FixedErrorWindow().
    GameEvents::Raise(guided_.shown);
    MarkStarted();
    // Without its fixed error (a broken kind list) the tutorial would wait for ever: the game goes on.
    if (!window) RemoveError(nullptr);
}

void BugRushGameModeGuided::RemoveError(ErrorControl*) {
    // Only the first call counts; a repeat would raise the event and report the step twice.
    if (ftueOver) return;
    GameEvents::Raise(GameEvent::GuidedErrorAnswered);
    ftueOver = true;
    if (guided_.stepOnAnswer) NewUserStep::Step(guided_.stepOnAnswer);
}

bool BugRushGameModeGuided::OnUpdate() {
    if (!ftueOver) return false;
    if (!BugRushGameMode::OnUpdate()) return false;
    CountDown(guided_.limit);
    return true;
}

void BugRushGameModeGuided::CreateRandError() {
    errorManager.LoadErrorWindow(errorManager.CreateRandErrorData(), true);
}

void BugRushGameModeGuided::ShowBlueScreen() {
    if (ServerBugRush* window = server.Get()) window->Stop();
    errorManager.DestroyErrors();
    NewUserStep::Step(guided_.stepOnBlueScreen);
    OpenBlueScreen(guided_.limit, guided_.source, guided_.limit);
}

void BugRushGameModeGuided::Exit() {
    // An unanswered fixed error may still be open here.
    if (ErrorControl* window = fixedWindow_.Get()) window->GetNode()->Destroy();
    fixedWindow_ = nullptr;
    BugRushGameMode::Exit();
}

}  // namespace MiniGame::BugRush
