/*
 * Runs a game of timeSec seconds from the boot of the server window to the blue screen. OnUpdate
 * counts down only in updates that the base accepts, and each random error raises the open score
 * before its window is loaded.
 */
#include "minigames/bug_rush/BugRushGameModeLimitTime.h"

#include "desk/GameContext.h"
#include "services/AdsId.h"
#include "services/Analytics.h"
#include "services/CommonAds.h"

namespace MiniGame::BugRush {

BugRushGameModeLimitTime::BugRushGameModeLimitTime(int seconds)
    : BugRushGameMode(EGameMode::LimitTime), timeSec(seconds) {
    Analytics::EventMiniGameStartNew("bugrush");
    GameContext::Ads().Interstitial.Load(AdsId::BugRushBlueScreen());
    BeginStartRoutine();
}

platform::Routine BugRushGameModeLimitTime::StartRoutine() {
    // The count-down shows the whole limit from the moment it appears.
    co_await OpenServer(1, timeSec);
    // The window can be gone after the wait, and then this routine does not mark the game as
    // started.
    if (server.Get()) MarkStarted();
}

bool BugRushGameModeLimitTime::OnUpdate() {
    if (!BugRushGameMode::OnUpdate()) return false;
    CountDown(timeSec);
    return true;
}

void BugRushGameModeLimitTime::CreateRandError() {
    RTErrorData error = errorManager.CreateRandErrorData();
    // Added without the blue-screen test that the unlimited game makes at this point.
    errorManager.totalErrorScore += error.errorScore;
    errorManager.LoadErrorWindow(error, true);
}

void BugRushGameModeLimitTime::ShowBlueScreen() {
    if (ServerBugRush* window = server.Get()) window->Stop();
    errorManager.DestroyErrors();
    OpenBlueScreen(timeSec, BlueScreenLimitTime::BlueScreenSource::BugRush, timeSec);
}

void BugRushGameModeLimitTime::Exit() {
    BugRushGameMode::Exit();
    Analytics::EventMiniGameExit("bugrush");
}

}  // namespace MiniGame::BugRush
