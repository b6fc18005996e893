#pragma once
#include <cstdint>
#include <vector>

#include "errors/IErrorControlRemoveListener.h"
#include "errors/ServerErrorManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"

class ServerBackgroundRun;
class BlueScreen;
class DataServer;

// The work of the simulated server: opens and closes its window, turns saved and offline time into errors,
// keeps the saved errors one to one with the open error windows, and shows the blue screen on a crash.
class ServerRunLogic : public IErrorControlRemoveListener {
public:
    // One offline slice, in seconds.
    static constexpr int randSec = 100;
    // A slice raises an error with a chance of 1 in rate.
    static constexpr int rate = 10;

    // Kept for the whole run and handed to each new server window.
    ServerErrorManager errorManager;
    platform::Ref<ServerBackgroundRun> server;
    platform::Ref<BlueScreen> blueScreen;

    // Opens the server window: a saved started server is resumed, a new one starts its start sequence.
    void OnEnter();
    // Destroys the error windows, the server window and the blue screen; the saved state stays.
    void OnExit();
    // Brings a running server up to date from the saved state and the time spent away.
    void ResumeServerState();
    // The tutorial's time-lapse: up to 5 new errors, as many as stay under the crash threshold.
    void CreateServerErrorsGuildTimeProcess();
    // An error window was answered: its score and its saved entry go.
    void RemoveError(ErrorControl* errorControl) override;
    // The crash: the window stops, the saved server is marked not started, the record is offered and the
    // blue screen covers the screen. The caller writes the file.
    void ShowBlueScreen(int serverRunTime);
    void HideBlueScreen();
    // The player restores the window from the taskbar (true).
    void SetServerVisible(bool visible);
    // A mini-game opens: the window hides and a start sequence in progress finishes at once.
    void GotoMiniGame();
    // The mini-game closed: the window comes back on its issue tab with new user issues.
    void BackFromMiniGame();
    // The last user issue was handled.
    void OnHandleAllIssue();

    // What the offline slices of a span of `seconds` bring, on top of the manager's current total.
    struct SliceRoll {
        std::vector<RTErrorData> errors;  // the new errors, in the order rolled (the crashing one left out)
        bool crashed = false;
        int64_t crashOffset = 0;  // seconds after the last-solve moment at which the server crashed
        int64_t slices = 0;       // how many slices were rolled
    };
    // Rolls the slices: slice k (k = 0, 1, ...) is rolled while seconds - 100 k > 100; each draws 0..9 and on
    // 0 a new error whose score is added to the manager's total, stopping at the first that passes the
    // threshold.
    static SliceRoll RollSlices(int64_t seconds, ServerErrorManager& errorManager, platform::Random& random);

private:
    // The offline-time rule: replays the saved errors, rolls the slices since the last solve, then opens the
    // windows and writes the file, or crashes.
    void ResumeServerErrorsProcess();
    // Drops the saved entries whose kind has no asset, one error line each.
    void DropUnknownKinds(DataServer& saved);
    void Crash(DataServer& saved, platform::TimePoint lastSolve, int64_t offset);
};
