#pragma once
#include <functional>
#include <vector>

#include "foundation/UI.h"
#include "platform/core/Clock.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "server/ServerRunClock.h"
#include "server/ServerState.h"

namespace platform {
class Toggle;
}
class ServerErrorManager;
class UICommonConfirmCancle;
class ServerBackgroundRun_ConsolePanel;
class ServerBackgroundRun_StatePanel;
class ServerBackgroundRun_InfoPanel;
class ServerBackgroundRun_RunPanel;

// The desktop window of the simulated server: it plays the start sequence, then shows the server's state,
// its run time, its users and their issues. Opened and destroyed only by the run logic.
class ServerBackgroundRun : public UI, public ServerRunClock {
public:
    using ServerState = ::ServerState;

    // Each loaded into the window on first need, at most one of each; they live inside the window.
    platform::Ref<ServerBackgroundRun_ConsolePanel> consolePanel;
    ServerBackgroundRun_StatePanel* statePanel = nullptr;
    ServerBackgroundRun_InfoPanel* infoPanel = nullptr;
    ServerBackgroundRun_RunPanel* runPanel = nullptr;
    // The start sequence has finished and the server is live.
    bool isServerStart = false;
    // The run logic's manager, set right after the window is made; it outlives the window.
    ServerErrorManager* errorManager = nullptr;
    // Switches the whole server off, catches it up on the time away, and tells it the user issues are all
    // handled; set with errorManager.
    std::function<void()> stopServer;
    std::function<void()> resumeServer;
    std::function<void()> allIssuesHandled;
    platform::Node* minimizeBtn = nullptr;
    platform::Node* closeBtn = nullptr;
    // 0: the info tab; 1: the run tab.
    std::vector<platform::Toggle*> tabBtns;
    // The run time as the window shows it, in seconds, as of the game time `startedTimeAt`; while the window
    // is shown it counts on from there (RunTime), without a frame of its own.
    float startedTime = 0;
    double startedTimeAt = 0;
    platform::TimePoint minimizeTime{};
    platform::Ref<UICommonConfirmCancle> exitConfirmWindow;
    platform::RoutineHandle startServerRoutine;
    bool isServerStarting = false;
    // The app came back from the background during the start sequence: the run logic resumes the server
    // when the sequence ends.
    bool resumeAfterStart = false;

    // A new server: the run panel, the window shown and the start sequence begun.
    void StartServer();
    // Every resume: the server counts as started, its info and run panels are there, its clock is set.
    void ResumeServer();
    // The clock from the saved start moment (an unreadable one counts as now).
    void ResumeTime();
    // The run time now: `startedTime` plus the game time since `startedTimeAt` while the window is shown.
    double RunTime() const override;
    // The game time at which the run time reaches this many seconds, while the window is shown.
    double GameTimeAtRunTime(double seconds) const override {
        return startedTimeAt + (seconds - double(startedTime));
    }
    bool ClockShown() const override;
    // The state panel shows the state; success moves the tutorial on.
    void SetServerState(ServerState serverState);
    // Bound to the tab buttons.
    void SetTab(int index);
    void OnMinimize();
    // Back from the taskbar: the minimised span is added to the clock.
    void MaxmizeServer();
    // The shutdown question (not during the start sequence).
    void OnClose();
    void OnBringToFrontBtn();
    // The crash: hidden, no longer started.
    void Stop();
    // A mini-game opens: a start sequence in progress finishes at once.
    void GotoMiniGame();
    // Back from a mini-game: new load curve and user issues, the issue state and tab.
    void BackFromMiniGame();
    // The tutorial's mini-game step is over: every button works again.
    void OnMiniGameFTUEOver();

    TEMPLATE_FIELDS;

protected:
    void Awake() override;
    void Start() override;
    // The clock runs while the window is shown: hidden (minimised, behind a mini-game, stopped) it stands.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Routine StartServerRoutine();
    void StartServerFinish();
    // The panel of class T from "UI/" + its class name, loaded under the window.
    template <class T>
    T* LoadPanel();
    ServerBackgroundRun_StatePanel* StatePanel();
    ServerBackgroundRun_InfoPanel* InfoPanel();
    ServerBackgroundRun_RunPanel* RunPanel();
    void ShowTitleButtons(bool show);
    // Sets the run time as of now.
    void SetStartedTime(float seconds);
    bool clockRunning_ = false;

    std::vector<platform::Subscription> tabListeners_;
};
