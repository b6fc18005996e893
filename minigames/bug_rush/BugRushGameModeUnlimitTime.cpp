/*
 * Runs the open-ended game: a sandbox screen first, then the server window, then play whose speed
 * follows the elapsed time. Each accepted update tests _realTime against the speed thresholds and
 * hands a changed factor to the window, whose clock then runs at that rate. An error that trips
 * the blue-screen check while no blue screen is up gets no window and ends the game, and the
 * window's clock is offered as the time record.
 */
#include "minigames/bug_rush/BugRushGameModeUnlimitTime.h"

#include "desk/DeskView.h"
#include "desk/GameContext.h"
#include "desk/Reboot.h"
#include "foundation/UIManager.h"
#include "minigames/bug_rush/BugRushSandbox.h"
#include "minigames/bug_rush/BugRushTicks.h"
#include "model/Data.h"
#include "platform/audio/Audio.h"
#include "services/AdsId.h"
#include "services/Analytics.h"
#include "services/CommonAds.h"

namespace MiniGame::BugRush {

BugRushGameModeUnlimitTime::BugRushGameModeUnlimitTime() : BugRushGameMode(EGameMode::UnlimitTime) {
    Analytics::EventMiniGameStartNew("bugrush");
    GameContext::Ads().Interstitial.Load(AdsId::BugRushBlueScreen());
    BeginStartRoutine();
}

platform::Routine BugRushGameModeUnlimitTime::StartRoutine() {
    // The desktop shows its mini-game icons again when the game is left.
    if (DeskView* desk = DeskView::Current()) desk->ShowMiniGameZone(false);
    if (BugRushSandbox* sandbox = UIManager::Instance().ShowUI<BugRushSandbox>())
        co_await platform::WaitRoutine(sandbox->StartRoutine(sandbox->ShowRoutine()));
    co_await OpenServer(3, 0);
    if (!server.Get()) co_return;
    // Reset after the sandbox and the boot, so the speed ramp counts play time alone.
    _realTime = 0;
    currentTimeScale = 1;
    MarkStarted();
}

bool BugRushGameModeUnlimitTime::OnUpdate() {
    if (!BugRushGameMode::OnUpdate()) return false;
    UpdateTimeScale();
    return true;
}

void BugRushGameModeUnlimitTime::UpdateTimeScale() {
    const int target = BugRushTicks::TargetTimeScale(config, _realTime);
    if (target == currentTimeScale) return;
    // The sound marks a rise only; a change to a lower factor is silent.
    if (target > currentTimeScale) platform::Audio::Play("bugrush_ramp");
    if (ServerBugRush* window = server.Get()) window->SetTimeScale(target);
    currentTimeScale = target;
}

void BugRushGameModeUnlimitTime::CreateRandError() {
    RTErrorData error = errorManager.CreateRandErrorData();
    if (errorManager.ApplyErrorDataCheckBlueScreen(error) && !blueScreen.Get())
        ShowBlueScreen();
    else
        errorManager.LoadErrorWindow(error, true);
}

void BugRushGameModeUnlimitTime::ShowBlueScreen() {
    ServerBugRush* window = server.Get();
    if (window) window->Stop();
    errorManager.DestroyErrors();
    // Scaled clock seconds with the fraction cut off, so 83.9 counts as 83; Stop leaves
    // startedTime readable, and a missing window counts as 0.
    const int runTime = window ? static_cast<int>(window->startedTime) : 0;
    if (Data* data = GameContext::Saved(); data && data->record) data->record->UpdateTimeRecord(runTime, true);
    OpenBlueScreen(runTime, BlueScreenLimitTime::BlueScreenSource::BugRush, 99999);
}

void BugRushGameModeUnlimitTime::Exit() {
    BugRushGameMode::Exit();
    Reboot::ShowWithFinishCB(nullptr);
    Analytics::EventMiniGameExit("bugrush");
}

}  // namespace MiniGame::BugRush
