#pragma once
#include "minigames/bug_rush/BlueScreenLimitTime.h"
#include "minigames/bug_rush/BugRushConfig.h"
#include "minigames/bug_rush/BugRushErrorManager.h"
#include "minigames/bug_rush/EGameMode.h"
#include "minigames/bug_rush/ServerBugRush.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace MiniGame::BugRush {

// One playing BugRush game: its tuning, its errors, its server window and, at the end, its blue screen.
// A mode does all its starting work when it is made; the blue screen is the only way out of it.
class BugRushGameMode {
public:
    // The speed factor of the error ticks.
    int currentTimeScale = 1;
    // Play time in real seconds, counted in every frame in which the game runs.
    double _realTime = 0;
    // Scaled seconds not yet consumed by error ticks.
    double _deltaTime = 0;
    // Scaled seconds since the last new error.
    double _noErrorSec = 0;
    // Screens of the screen manager; the handles read null once a screen is gone.
    platform::Ref<BlueScreenLimitTime> blueScreen;
    platform::Ref<ServerBugRush> server;

private:
    // Draws of this game's ticks and error kinds, seeded from the engine's generator when the mode is
    // made, so that the windows' own draws (texts, places) do not shift them.
    platform::Random random_;

public:
    BugRushConfig config;
    BugRushErrorManager errorManager;

    explicit BugRushGameMode(EGameMode gameMode);
    // Stops the start routine if it still runs.
    virtual ~BugRushGameMode();
    BugRushGameMode(const BugRushGameMode&) = delete;
    BugRushGameMode& operator=(const BugRushGameMode&) = delete;

    // Closes the game's screens and windows.
    virtual void Exit();
    // Each frame: once the window has booted, counts play time and runs the error ticks now due (each
    // 0.1 scaled seconds), updating the stability; false while the game is not running.
    virtual bool OnUpdate();
    // A new random error of this mode.
    virtual void CreateRandError() = 0;
    // Ends the game in the blue screen.
    virtual void ShowBlueScreen() = 0;

    // Destroys the blue screen, if one is held.
    void HideBlueScreen();
    // One error tick of `step` scaled seconds.
    void RandErrorTick(double step);

    EGameMode GameMode() const { return gameMode_; }
    // The start routine has run to its end (the window booted).
    bool Started() const { return started_; }

protected:
    // The subclass's constructor calls this last: the start routine on the global routine host.
    void BeginStartRoutine();
    virtual platform::Routine StartRoutine() = 0;
    // Opens the server window on the desk panel with this mode's errors and boots it; true once booted.
    platform::Routine OpenServer(int scoreUpdateInterval, int limitSec);
    // The time left of `limit` seconds to the window; the blue screen once it is below 0.
    void CountDown(int limit);
    // Stops the window, destroys the open errors and opens the blue screen with these values.
    void OpenBlueScreen(int serverRunTime, BlueScreenLimitTime::BlueScreenSource source, int timeLimit);
    void MarkStarted() { started_ = true; }

private:
    EGameMode gameMode_;
    platform::RoutineHandle startRoutine_;
    bool started_ = false;
};

}  // namespace MiniGame::BugRush
