#include "server/ServerRunLogic.h"

#include <fmt/format.h>
#include <algorithm>

#include "desk/DeskView.h"
#include "desk/GameContext.h"
#include "desk/HintManager.h"
#include "desk/MiniGameManager.h"
#include "errors/ErrorControl.h"
#include "foundation/UIManager.h"
#include "model/ConfigGlobal.h"
#include "model/Data.h"
#include "desk/FTUEManager.h"
#include "platform/app/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Log.h"
#include "server/BlueScreen.h"
#include "server/ServerBackgroundRun.h"
#include "services/Analytics.h"
#include "services/NewUserStep.h"

// Index of this file:
// [SECTION] Helpers
// [SECTION] Entering and leaving
// [SECTION] Resuming the saved server
// [SECTION] Error windows while running
// [SECTION] Blue screen
// [SECTION] Mini-games and the server window

namespace {

// [SECTION] Helpers

DataServer* Saved() {
    Data* data = GameContext::Saved();
    return data ? data->server.get() : nullptr;
}

void Save() {
    if (Data* data = GameContext::Saved()) data->SaveDataServer();
}

platform::TimePoint Now() {
    return platform::Engine::Get().GetClock().UtcNow();
}

// Whole seconds from `from` to `to`, the fraction dropped toward zero.
int64_t SecondsBetween(platform::TimePoint from, platform::TimePoint to) {
    return std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
}

int64_t Threshold() {
    return ConfigGlobal::Instance ? ConfigGlobal::Instance->blueScreenScore : 0;
}

// The taskbar button stands for a hidden window only.
void HideTaskbarButton() {
    if (DeskView* desk = DeskView::Current()) desk->ShowServerMissionBar(false);
}

int ClampToInt(int64_t v) {
    return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Entering and leaving

// [SECTION] Entering and leaving

void ServerRunLogic::OnEnter() {
    HintManager::Instance().Destroy("StartServer");
    server = UIManager::Instance().ShowUIDeskPanel<ServerBackgroundRun>();
    if (ServerBackgroundRun* window = server.Get()) {
        window->errorManager = &errorManager;
        window->stopServer = stopServer;
        window->resumeServer = [this] { ResumeServerState(); };
        window->allIssuesHandled = [this] { OnHandleAllIssue(); };
    }
    const DataServer* saved = Saved();
    if (saved && saved->hasRecord && saved->serverStarted)
        ResumeServerState();
    else if (ServerBackgroundRun* window = server.Get())
        window->StartServer();
    NewUserStep::Step(5);
}

void ServerRunLogic::OnExit() {
    // The windows and their total go together: a server started next begins from nothing.
    errorManager.Reset();
    if (ServerBackgroundRun* window = server.Get()) window->GetNode()->Destroy();
    server = nullptr;
    HideBlueScreen();
    HideTaskbarButton();
}

// ---------------------------------------------------------------------------------------------------
// Resume

// [SECTION] Resuming the saved server

void ServerRunLogic::ResumeServerState() {
    DataServer* saved = Saved();
    if (!saved) return;
    if (ServerBackgroundRun* window = server.Get(); window && window->isServerStarting) {
        // The boot console owns the window until it ends: the errors of the time away come after it.
        window->resumeAfterStart = true;
        return;
    }
    if (ServerBackgroundRun* window = server.Get()) window->ResumeServer();
    if (saved->isBlueScreen) {
        // A crash that was never dismissed: it is shown again, without touching the file.
        MiniGameManager::Instance().ExitCurrentMiniGame();
        if (stopServer) stopServer();
        // The server's run ended at the crash; the time it has lain dead since is no run time.
        std::optional<platform::TimePoint> crashed = platform::Clock::ParseUtc(saved->blueScreenDate);
        if (!crashed)
            platform::Log::Error(fmt::format("blueScreenDate \"{}\" is unreadable; the run counts up to now",
                                             saved->blueScreenDate));
        const platform::TimePoint end = crashed.value_or(Now());
        const platform::TimePoint start = platform::Clock::ParseUtc(saved->serverStartDate).value_or(end);
        ShowBlueScreen(ClampToInt(SecondsBetween(start, end)));
        return;
    }
    errorManager.DestroyErrors();
    errorManager.totalErrorScore = 0;
    ResumeServerErrorsProcess();
    saved = Saved();
    if (saved && saved->isBlueScreen) MiniGameManager::Instance().ExitCurrentMiniGame();
    if (ServerBackgroundRun* window = server.Get()) {
        if (errorManager.hasError())
            window->SetServerState(ServerBackgroundRun::ServerState::Error);
        else if (!(saved && saved->isBlueScreen))
            window->SetServerState(ServerBackgroundRun::ServerState::Success);
    }
}

void ServerRunLogic::DropUnknownKinds(DataServer& saved) {
    platform::Log::Tally faults;
    std::erase_if(saved.errors, [&](const ErrorSaveData& e) {
        if (errorManager.HasKind(e.id)) return false;
        faults.Add("a saved server error has an unknown kind; it is dropped");
        return true;
    });
}

ServerRunLogic::SliceRoll ServerRunLogic::RollSlices(int64_t seconds, ServerErrorManager& manager,
                                                     platform::Random& random) {
    SliceRoll roll;
    // Bounded by the crash: every error adds its score, so a long absence ends at the threshold.
    for (int64_t k = 0; seconds - int64_t(randSec) * k > randSec; ++k) {
        ++roll.slices;
        if (random.Range(0, rate) != 0) continue;
        RTErrorData error = manager.CreateRandErrorData();
        if (manager.ApplyErrorDataCheckBlueScreen(error)) {
            roll.crashed = true;
            roll.crashOffset = int64_t(randSec) * k;
            return roll;
        }
        roll.errors.push_back(error);
    }
    return roll;
}

void ServerRunLogic::ResumeServerErrorsProcess() {
    DataServer& saved = *Saved();
    const platform::TimePoint now = Now();
    std::optional<platform::TimePoint> parsed = platform::Clock::ParseUtc(saved.lastSolveDate);
    if (!parsed)
        platform::Log::Error(fmt::format("lastSolveDate {} is unreadable; no time is accounted",
                                         platform::Log::Quote(saved.lastSolveDate)));
    // An unreadable moment counts as now: nothing is rolled for it.
    const platform::TimePoint lastSolve = parsed.value_or(now);
    // Entries that can't be replayed go; the file is rewritten below in every case.
    DropUnknownKinds(saved);

    // 1. The saved errors, replayed in order.
    for (const ErrorSaveData& entry : saved.errors) {
        if (errorManager.ApplyErrorDataCheckBlueScreen(errorManager.ErrorSaveDataToRuntimeData(entry))) {
            Crash(saved, lastSolve, 0);
            return;
        }
    }
    // 2. and 3. The time since the last solve, in slices.
    const int64_t seconds = SecondsBetween(lastSolve, now);
    saved.lastSolveDate = platform::Clock::FormatUtc(now);
    SliceRoll roll = RollSlices(seconds, errorManager, GameContext::Rng());
    if (roll.crashed) {
        Crash(saved, lastSolve, roll.crashOffset);
        return;
    }
    // 4. The windows: the saved errors back at their places, then the new ones.
    for (auto it = saved.errors.begin(); it != saved.errors.end();) {
        RTErrorData error = errorManager.ErrorSaveDataToRuntimeData(*it);
        ErrorControl* window = errorManager.LoadErrorWindow(error, this);
        if (!window) {
            // Its window can't be made (logged): the entry goes with its score, so the two lists still match.
            errorManager.totalErrorScore -= error.errorScore;
            it = saved.errors.erase(it);
            continue;
        }
        Pair(*it, window);
        window->InitPos(error, errorManager.PanelSize());
        const platform::Vec2 position = window->Position();
        it->x = position.x;
        it->y = position.y;
        ++it;
    }
    for (const RTErrorData& error : roll.errors) {
        ErrorControl* window = errorManager.LoadErrorWindow(error, this);
        if (!window) {
            errorManager.totalErrorScore -= error.errorScore;
            continue;
        }
        ErrorSaveData entry(error);
        const platform::Vec2 position = window->Position();
        entry.x = position.x;
        entry.y = position.y;
        Pair(entry, window);
        saved.errors.push_back(entry);
    }
    Save();
}

void ServerRunLogic::Crash(DataServer& saved, platform::TimePoint lastSolve, int64_t offset) {
    std::optional<platform::TimePoint> start = platform::Clock::ParseUtc(saved.serverStartDate);
    if (!start)
        platform::Log::Error(fmt::format("serverStartDate {} is unreadable; the run time counts from 0",
                                         platform::Log::Quote(saved.serverStartDate)));
    const int64_t ranBefore = SecondsBetween(start.value_or(lastSolve), lastSolve);
    ShowBlueScreen(ClampToInt(offset + ranBefore));
    saved.isBlueScreen = true;
    saved.errors.clear();
    saved.blueScreenDate = platform::Clock::FormatUtc(lastSolve + std::chrono::seconds(offset));
    Save();
}

// ---------------------------------------------------------------------------------------------------
// The tutorial's time-lapse

// [SECTION] Error windows while running

void ServerRunLogic::CreateServerErrorsGuildTimeProcess() {
    DataServer* saved = Saved();
    if (!saved) return;
    for (int i = 0; i < 5; ++i) {
        RTErrorData error = errorManager.CreateRandErrorData();
        if (!errorManager.HasKind(error.id)) continue;
        if (int64_t(errorManager.totalErrorScore) + error.errorScore > Threshold()) break;
        ErrorControl* window = errorManager.LoadErrorWindow(error, this);
        if (!window) continue;
        errorManager.ApplyErrorDataCheckBlueScreen(error);
        ErrorSaveData entry(error);
        const platform::Vec2 position = window->Position();
        entry.x = position.x;
        entry.y = position.y;
        Pair(entry, window);
        saved->errors.push_back(entry);
    }
    Save();
    if (ServerBackgroundRun* window = server.Get())
        window->SetServerState(ServerBackgroundRun::ServerState::Error);
}

// ---------------------------------------------------------------------------------------------------
// Answered errors

void ServerRunLogic::Pair(ErrorSaveData& entry, ErrorControl* window) {
    std::erase_if(entryWindows_, [](const EntryWindow& e) { return !e.window; });
    entry.key = ++lastKey_;
    entryWindows_.push_back({entry.key, platform::Ref<ErrorControl>(window)});
}

ErrorControl* ServerRunLogic::WindowOf(const ErrorSaveData& entry) const {
    if (entry.key == 0) return nullptr;
    for (const EntryWindow& e : entryWindows_)
        if (e.key == entry.key) return e.window.Get();
    return nullptr;
}

void ServerRunLogic::RemoveError(ErrorControl* errorControl) {
    std::uint64_t key = 0;
    auto paired = std::find_if(entryWindows_.begin(), entryWindows_.end(),
                               [errorControl](const EntryWindow& e) { return e.window.Get() == errorControl; });
    if (paired != entryWindows_.end()) {
        key = paired->key;
        entryWindows_.erase(paired);
    }
    errorManager.RemoveError(errorControl);
    if (!errorManager.hasError()) {
        // A server cleared before the time-lapse (errors from a real stay away) skips it: the mini-game
        // step comes first, its note holding the window's buttons, so that the success below doesn't
        // bring the time-lapse note back.
        if (FTUEManager::Instance().Takes(GameEvent::ServerCleared))
            if (ServerBackgroundRun* window = server.Get()) window->SetAllButtonsEnable(false);
        GameEvents::Raise(GameEvent::ServerCleared);
        if (ServerBackgroundRun* window = server.Get())
            window->SetServerState(ServerBackgroundRun::ServerState::Success);
        if (FTUEManager::Instance().AllFinished()) Analytics::EventServerErrorsClear();
    }
    if (DataServer* saved = Saved()) {
        saved->RemoveErrorSaveData(key);
        Save();
    }
}

// ---------------------------------------------------------------------------------------------------
// Blue screen

// [SECTION] Blue screen

void ServerRunLogic::ShowBlueScreen(int serverRunTime) {
    if (ServerBackgroundRun* window = server.Get()) window->Stop();
    if (DataServer* saved = Saved()) {
        saved->serverStarted = false;
        saved->errors.clear();
    }
    if (Data* data = GameContext::Saved(); data && data->record)
        data->record->UpdateTimeRecord(serverRunTime, false);
    // One crash report at a time.
    HideBlueScreen();
    blueScreen = UIManager::Instance().ShowUI<BlueScreen>(nullptr);
    if (BlueScreen* screen = blueScreen.Get()) {
        screen->stopServer = stopServer;
        screen->Init(serverRunTime, BlueScreen::BlueScreenSource::BackgroundRun);
    }
}

void ServerRunLogic::HideBlueScreen() {
    if (BlueScreen* screen = blueScreen.Get()) screen->GetNode()->Destroy();
    blueScreen = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The window on the desktop

// [SECTION] Mini-games and the server window

void ServerRunLogic::SetServerVisible(bool visible) {
    ServerBackgroundRun* window = server.Get();
    if (!window) return;
    window->GetNode()->SetActive(visible);
    window->MaxmizeServer();
}

void ServerRunLogic::GotoMiniGame() {
    ServerBackgroundRun* window = server.Get();
    if (!window) return;
    window->GetNode()->SetActive(false);
    window->GotoMiniGame();
}

void ServerRunLogic::BackFromMiniGame() {
    if (ServerBackgroundRun* window = server.Get()) {
        window->GetNode()->SetActive(true);
        HideTaskbarButton();
        window->BackFromMiniGame();
    }
    if (DeskView* desk = DeskView::Current()) desk->CheckMiniGameZoneActive();
}

void ServerRunLogic::OnHandleAllIssue() {
    if (ServerBackgroundRun* window = server.Get())
        window->SetServerState(errorManager.hasError() ? ServerBackgroundRun::ServerState::Error
                                                       : ServerBackgroundRun::ServerState::Success);
    Analytics::EventUserIssue("all_clear");
}
