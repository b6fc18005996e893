/*
 * Drives the background server's window: the start sequence, two tab pages, the run clock,
 * minimising, closing and the mini-game detour. State, info and run panels are loaded on first
 * request and then kept. A start ends in StartServerFinish, reached by the routine or by
 * GotoMiniGame when it cuts the sequence short. The run time is a stored number of seconds plus
 * the game time passed while the window is enabled; UTC time fills in what passed while it was
 * minimised or the game was away.
 */
#include "server/ServerBackgroundRun.h"

#include "desk/DeskView.h"
#include "desk/GameContext.h"
#include "errors/ServerErrorManager.h"
#include "foundation/SceneNodeUtil.h"
#include "foundation/UICommonConfirmCancle.h"
#include "foundation/UIManager.h"
#include "model/Data.h"
#include "desk/FTUEManager.h"
#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Toggle.h"
#include "server/ServerBackgroundRun_ConsolePanel.h"
#include "server/ServerBackgroundRun_InfoPanel.h"
#include "server/ServerBackgroundRun_RunPanel.h"
#include "server/ServerBackgroundRun_StatePanel.h"
#include "server/UserNumSimulate.h"

// Index of this file:
// [SECTION] Helpers
// [SECTION] Fields and lifecycle
// [SECTION] Panels
// [SECTION] Starting and resuming the server
// [SECTION] State and tabs
// [SECTION] Window buttons
// [SECTION] Mini-games

// [SECTION] Helpers

namespace {
platform::TimePoint Now() {
    return platform::Engine::Get().GetClock().UtcNow();
}
double GameTime() {
    return platform::Engine::Get().GetTime().time;
}
}  // namespace

// [SECTION] Fields and lifecycle

template <class V>
void ServerBackgroundRun::Fields(V& v) {
    v("minimizeBtn", minimizeBtn);
    v("closeBtn", closeBtn);
    v("tabBtns", tabBtns);
}

DEFINE_TEMPLATE_FIELDS(ServerBackgroundRun);

// ---------------------------------------------------------------------------------------------------
// Life of the window

void ServerBackgroundRun::Awake() {
    // Each listener keeps its own index, so an empty slot in tabBtns does not shift the tabs after
    // it. Only switching on selects a page; a tab going off needs no action.
    for (size_t i = 0; i < tabBtns.size(); ++i)
        if (tabBtns[i])
            tabListeners_.push_back(tabBtns[i]->AddListener([this, i](bool on) {
                if (on) SetTab(int(i));
            }));
    SetServerState(ServerState::Starting);
}

void ServerBackgroundRun::Start() {
    SetTab(0);
    ShowTitleButtons(FTUEManager::Instance().AllFinished());
}

void ServerBackgroundRun::OnEnable() {
    // Only the reference moment restarts: the seconds counted before stay in startedTime, and game
    // time spent disabled is not counted.
    startedTimeAt = GameTime();
    clockRunning_ = true;
}

void ServerBackgroundRun::OnDisable() {
    // The running total is stored before the flag drops, since RunTime ignores elapsed time once
    // clockRunning_ is false. With 100 s stored at game time 20, disabling at 50 stores 130, and
    // enabling at 80 counts on from 130.
    SetStartedTime(float(RunTime()));
    clockRunning_ = false;
}

double ServerBackgroundRun::RunTime() const {
    return clockRunning_ ? double(startedTime) + (GameTime() - startedTimeAt) : double(startedTime);
}

bool ServerBackgroundRun::ClockShown() const {
    return GetNode()->ActiveInHierarchy();
}

void ServerBackgroundRun::SetStartedTime(float seconds) {
    startedTime = seconds;
    startedTimeAt = GameTime();
}

void ServerBackgroundRun::OnDestroy() {
    UI::OnDestroy();
    if (UICommonConfirmCancle* dialog = exitConfirmWindow.Get()) dialog->GetNode()->Destroy();
    exitConfirmWindow = nullptr;
}

// [SECTION] Panels

void ServerBackgroundRun::ShowTitleButtons(bool show) {
    if (minimizeBtn) minimizeBtn->SetActive(show);
    if (closeBtn) closeBtn->SetActive(show);
}

// ---------------------------------------------------------------------------------------------------
// Panels

template <class T>
T* ServerBackgroundRun::LoadPanel() {
    // The registered component name doubles as the layout name, so a panel type needs a layout of
    // that name under "UI/" with the component on its top node. If either is missing the result is
    // nullptr, which callers must check.
    const std::string& name = platform::ComponentRegistry::NameOf(typeid(T));
    platform::Node* node = SceneNodeUtil::LoadWithLayout("UI/" + name, GetNode());
    if (!node) return nullptr;
    T* panel = node->GetComponent<T>();
    if (!panel) {
        platform::Log::Error("panel " + name + " has no controller");
        node->Destroy();
    }
    return panel;
}

ServerBackgroundRun_StatePanel* ServerBackgroundRun::StatePanel() {
    if (!statePanel) statePanel = LoadPanel<ServerBackgroundRun_StatePanel>();
    return statePanel;
}

ServerBackgroundRun_InfoPanel* ServerBackgroundRun::InfoPanel() {
    if (!infoPanel) infoPanel = LoadPanel<ServerBackgroundRun_InfoPanel>();
    if (infoPanel) infoPanel->errorManager = errorManager;
    return infoPanel;
}

ServerBackgroundRun_RunPanel* ServerBackgroundRun::RunPanel() {
    if (!runPanel) {
        runPanel = LoadPanel<ServerBackgroundRun_RunPanel>();
        // A panel that arrives while the info tab is up waits behind it.
        if (runPanel && infoPanel && infoPanel->GetNode()->ActiveSelf())
            runPanel->GetNode()->SetActive(false);
    }
    if (runPanel) {
        runPanel->server = this;
        runPanel->allIssuesHandled = allIssuesHandled;
    }
    return runPanel;
}

// ---------------------------------------------------------------------------------------------------
// Start sequence

// [SECTION] Starting and resuming the server

void ServerBackgroundRun::StartServer() {
    // A new server owns no error: what an earlier one left in the total (a crash) goes now, not at the end
    // of the sequence.
    if (errorManager) errorManager->StartServer();
    RunPanel();
    GetNode()->SetActive(true);
    startServerRoutine = StartRoutine(StartServerRoutine());
}

platform::Routine ServerBackgroundRun::StartServerRoutine() {
    consolePanel = LoadPanel<ServerBackgroundRun_ConsolePanel>();
    isServerStarting = true;
    SetServerState(ServerState::Starting);
    if (ServerBackgroundRun_ConsolePanel* console = consolePanel.Get())
        co_await console->StartServerTextRoutine();
    if (ServerBackgroundRun_ConsolePanel* console = consolePanel.Get()) console->GetNode()->Destroy();
    consolePanel = nullptr;
    // The handle is emptied here, and isServerStarting is cleared in StartServerFinish before any
    // event goes out, so a GotoMiniGame called from a listener neither stops this routine nor
    // finishes the start twice.
    startServerRoutine = {};
    StartServerFinish();
    // A return from the background during the sequence waited for its end.
    if (resumeAfterStart) {
        resumeAfterStart = false;
        if (resumeServer) resumeServer();
    }
}

void ServerBackgroundRun::StartServerFinish() {
    isServerStarting = false;
    isServerStart = true;
    platform::Audio::Play("server_start");
    // The tutorial's server start leads to the time-lapse note, which holds the window's buttons.
    const bool guided = FTUEManager::Instance().Takes(GameEvent::ServerStarted);
    // Whether the tutorial takes this event is asked before raising it, because listeners may move
    // the tutorial on.
    GameEvents::Raise(GameEvent::ServerStarted);
    if (guided) SetAllButtonsEnable(false);
    SetServerState(ServerState::Success);
    if (Data* data = GameContext::Saved(); data && data->server) {
        data->server->serverStarted = true;
        data->SaveDataServer();
    }
    // The info panel is loaded before SetTab, which skips pages that don't exist yet. An active
    // run panel wins the tab; otherwise the info page opens.
    InfoPanel();
    SetTab(runPanel && runPanel->GetNode()->ActiveSelf() ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------------
// Resume and clock

void ServerBackgroundRun::ResumeServer() {
    if (DeskView* desk = DeskView::Current()) desk->CheckMiniGameZoneActive();
    isServerStart = true;
    // The info panel comes first, so a run panel loaded here sees it active and starts hidden.
    // ResumeTime follows both because it passes the time on to the run panel.
    InfoPanel();
    RunPanel();
    ResumeTime();
}

void ServerBackgroundRun::ResumeTime() {
    const platform::TimePoint now = Now();
    const Data* data = GameContext::Saved();
    const DataServer* saved = data ? data->server.get() : nullptr;
    std::optional<platform::TimePoint> start;
    if (saved) start = platform::Clock::ParseUtc(saved->serverStartDate);
    // The time is taken anew from the saved start date, so time away is included: a start 90 s ago
    // gives 90. With no saved server or no parsed date, now stands in and gives 0.
    SetStartedTime(float(std::chrono::duration<double>(now - start.value_or(now)).count()));
    // The clock is exact as of now: a minimised window adds only what passes from here on its restore.
    minimizeTime = now;
    UserNumSimulate::Instance().UpdateStatedTime(startedTime);
    if (runPanel) runPanel->ResumeTime();
}

void ServerBackgroundRun::MaxmizeServer() {
    // RunTime stands still while the window is disabled, so the UTC span since minimizeTime is
    // added: 130 s stored and 60 s minimised give 190. minimizeTime is not moved on here, so this
    // expects one call per minimise.
    SetStartedTime(float(RunTime() + std::chrono::duration<double>(Now() - minimizeTime).count()));
    if (runPanel) runPanel->RefreshTime();
}

// ---------------------------------------------------------------------------------------------------
// State and tabs

// [SECTION] State and tabs

void ServerBackgroundRun::SetServerState(ServerState serverState) {
    if (ServerBackgroundRun_StatePanel* panel = StatePanel()) panel->SetServerState(serverState);
    if (serverState != ServerState::Success) return;
    GameEvents::Raise(GameEvent::ServerSucceeded);
}

void ServerBackgroundRun::SetTab(int index) {
    for (size_t i = 0; i < tabBtns.size(); ++i) {
        if (!tabBtns[i]) continue;
        tabBtns[i]->SetInteractable(int(i) != index);
        // The current tab stands on its page.
        tabBtns[i]->SetIsOnWithoutNotify(int(i) == index);
    }
    if (index == 1) {
        if (infoPanel) infoPanel->GetNode()->SetActive(false);
        if (runPanel) {
            runPanel->GetNode()->SetActive(true);
            runPanel->RefreshTime();
        }
    } else if (index == 0) {
        if (infoPanel) infoPanel->GetNode()->SetActive(true);
        if (runPanel) runPanel->GetNode()->SetActive(false);
    }
}

// ---------------------------------------------------------------------------------------------------
// Title bar

// [SECTION] Window buttons

void ServerBackgroundRun::OnMinimize() {
    if (!isServerStart) return;
    if (DeskView* desk = DeskView::Current()) desk->ShowServerMissionBar(true);
    // Disabling stores the run time through OnDisable; minimizeTime then marks where MaxmizeServer
    // picks up the count.
    GetNode()->SetActive(false);
    StopAllRoutines();
    minimizeTime = Now();
}

void ServerBackgroundRun::OnClose() {
    if (isServerStarting) return;
    GetNode()->SetActive(false);
    // Both answers reach the window through a Ref and check it, since it may be gone by then; the
    // copied stopServer still runs in that case.
    exitConfirmWindow = UICommonConfirmCancle::Show(
        "Server", "Server is going to shut down, please confirm or cancle your action.",
        [window = platform::Ref<ServerBackgroundRun>(this), stop = stopServer] {
            if (ServerBackgroundRun* w = window.Get()) w->exitConfirmWindow = nullptr;
            Data::ClearDataServerSave();
            if (stop) stop();
        },
        [window = platform::Ref<ServerBackgroundRun>(this)] {
            if (ServerBackgroundRun* w = window.Get()) {
                w->exitConfirmWindow = nullptr;
                w->GetNode()->SetActive(true);
            }
        });
    // No dialog opened, so no answer could bring the window back: it is shown again at once.
    if (!exitConfirmWindow) GetNode()->SetActive(true);
}

void ServerBackgroundRun::OnBringToFrontBtn() {
    GetNode()->SetAsLastSibling();
}

void ServerBackgroundRun::Stop() {
    isServerStart = false;
    GetNode()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------
// Mini-games and the tutorial

// [SECTION] Mini-games

void ServerBackgroundRun::GotoMiniGame() {
    // The routine is stopped before its console is destroyed, so it cannot go on to its own
    // ending; the remaining steps are done below instead. When no start is under way, only the
    // resets apply.
    if (startServerRoutine) StopRoutine(startServerRoutine);
    startServerRoutine = {};
    // The time away waits for the next return from the background; the saved moment still holds it.
    resumeAfterStart = false;
    if (!isServerStarting) return;
    if (ServerBackgroundRun_ConsolePanel* console = consolePanel.Get()) console->GetNode()->Destroy();
    consolePanel = nullptr;
    StartServerFinish();
}

void ServerBackgroundRun::BackFromMiniGame() {
    if (infoPanel) infoPanel->UpdateServerLoad();
    // The run and state panels are loaded if needed, while a missing info panel is skipped. The
    // issue is picked before SetTab shows the run page.
    if (ServerBackgroundRun_RunPanel* panel = RunPanel()) panel->RandIssue();
    if (ServerBackgroundRun_StatePanel* panel = StatePanel()) panel->SetServerState(ServerState::UserIssue);
    SetTab(1);
}

void ServerBackgroundRun::OnMiniGameFTUEOver() {
    // Undoes the button lock that StartServerFinish sets for a guided start, and the hiding of the
    // title buttons done in Start.
    SetAllButtonsEnable(true);
    ShowTitleButtons(true);
}

REGISTER_COMPONENT(ServerBackgroundRun, ServerBackgroundRun) {
    type.Handler("SetTab", &ServerBackgroundRun::SetTab)
        .Handler("OnMinimize", &ServerBackgroundRun::OnMinimize)
        .Handler("OnClose", &ServerBackgroundRun::OnClose)
        .Handler("OnBringToFrontBtn", &ServerBackgroundRun::OnBringToFrontBtn);
}
