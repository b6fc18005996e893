#include "desk/FTUEManager.h"

#include <algorithm>
#include <array>

#include "desk/DeskView.h"
#include "desk/GameContext.h"
#include "foundation/UIManager.h"
#include "model/Data.h"
#include "platform/services/Prefs.h"
#include "services/Analytics.h"
#include "services/NewUserStep.h"

namespace {

using Step = FTUEManager::Step;
using Action = FTUEManager::Action;

// One move: the event at any step from `first` to `last` leads to `to`.
struct Row {
    GameEvent event;
    Step first, last;
    Step to;
    Action action;
};

// Every move of the walk-through. An event at a step with no row here does nothing.
constexpr std::array kMoves{
    // The desktop coming up (or back from a game closed from outside) carries on where the player is.
    Row{GameEvent::DeskShown, Step::Start, Step::Error1, Step::Error1, Action::FirstGame},
    Row{GameEvent::DeskShown, Step::BugRush, Step::BugRush, Step::BugRush, Action::DeskIcons},
    Row{GameEvent::DeskShown, Step::StartServer, Step::StartServer, Step::StartServer, Action::PartsOrNote},
    // The guided games point at their fixed error whatever the stored step says.
    Row{GameEvent::FirstGuidedErrorShown, Step::Start, Step::AllFinish, Step::Error1, Action::Open},
    Row{GameEvent::SecondGuidedErrorShown, Step::Start, Step::AllFinish, Step::Error2, Action::Open},
    Row{GameEvent::GuidedErrorAnswered, Step::Error1, Step::Error1, Step::BugRush, Action::Finish},
    Row{GameEvent::GuidedErrorAnswered, Step::Error2, Step::Error2, Step::StartServer, Action::Finish},
    Row{GameEvent::BugRushButtonTapped, Step::BugRush, Step::BugRush, Step::BugRushUI, Action::Finish},
    Row{GameEvent::BugRushMenuShown, Step::BugRushUI, Step::BugRushUI, Step::BugRushUI, Action::Reopen},
    Row{GameEvent::ShortBugRushChosen, Step::BugRushUI, Step::BugRushUI, Step::Error2, Action::Finish},
    Row{GameEvent::PartsArrived, Step::Start, Step::AllFinish, Step::StartServer, Action::Open},
    Row{GameEvent::ServerIconTapped, Step::StartServer, Step::StartServer, Step::TimeProcess, Action::Finish},
    Row{GameEvent::ServerStarted, Step::Start, Step::StartServer, Step::TimeProcess, Action::Open},
    Row{GameEvent::ServerSucceeded, Step::TimeProcess, Step::TimeProcess, Step::TimeProcess, Action::Reopen},
    Row{GameEvent::ServerSucceeded, Step::MiniGame, Step::MiniGame, Step::MiniGame, Action::MiniGameNote},
    // A server cleared before the time-lapse (errors from a real stay away) skips it.
    Row{GameEvent::ServerCleared, Step::Start, Step::TimeProcess, Step::MiniGame, Action::ClearedEarly},
    Row{GameEvent::TimeLapseChosen, Step::TimeProcess, Step::TimeProcess, Step::MiniGame, Action::Finish},
    Row{GameEvent::TutorialOverSeen, Step::MiniGame, Step::MiniGame, Step::AllFinish, Action::Finish},
};

bool PartsReceived() {
    const Data* data = GameContext::Saved();
    return data && data->hardware && data->hardware->received;
}

// The hand-over of the first parts is on screen, from its hint to the flying parts (the reboot included).
bool HandOverOpen() {
    const UIManager& ui = UIManager::Instance();
    for (const char* screen : {"HardwareGetHint", "HardwareGetFirst", "Reboot", "HardwareGetAnim"})
        if (ui.FindOpen(screen)) return true;
    return false;
}

}  // namespace

std::optional<FTUEManager::Transition> FTUEManager::Next(Step at, GameEvent event) {
    for (const Row& row : kMoves)
        if (row.event == event && at >= row.first && at <= row.last) return Transition{row.to, row.action};
    return std::nullopt;
}

std::string FTUEManager::StepName(Step step) {
    switch (step) {
        case Step::Start:
            return "Start";
        case Step::Error1:
            return "Error1";
        case Step::BugRush:
            return "BugRush";
        case Step::BugRushUI:
            return "BugRushUI";
        case Step::Error2:
            return "Error2";
        case Step::StartServer:
            return "StartServer";
        case Step::TimeProcess:
            return "TimeProcess";
        case Step::MiniGame:
            return "MiniGame";
        case Step::AllFinish:
            return "AllFinish";
    }
    return std::to_string(int(step));
}

FTUEManager::FTUEManager() {
    // A stored value outside the steps (an edited store) is taken as the nearest step.
    curStep = Step(std::clamp(platform::Prefs::GetInt(PrefKey), int(Step::Start), int(Step::AllFinish)));
    const Data* data = GameContext::Saved();
    if (data && data->serverVersion && data->serverVersion->setupVersionCode <= LastVersionWithoutTutorial)
        curStep = Step::AllFinish;
    // The mini-game events wait for the end of the tutorial, which only this manager knows.
    Analytics::tutorialOver = [] { return HasInstance() && Instance().AllFinished(); };
    events_ = GameEvents::Subscribe([this](GameEvent event) { On(event); });
}

void FTUEManager::On(GameEvent event) {
    if (std::optional<Transition> move = Next(curStep, event)) Do(*move);
}

void FTUEManager::Do(const Transition& move) {
    DeskView* desk = DeskView::Current();
    switch (move.action) {
        case Action::Open:
            Start(move.to);
            return;
        case Action::Reopen:
            StartCurStep();
            return;
        case Action::Finish:
            FinishIfStarted();
            return;
        case Action::FirstGame:
            if (curStep == Step::Start && GameContext::SetupDue()) return;
            if (desk) desk->BeginFirstGuidedGame();
            return;
        case Action::PartsOrNote:
            if (desk) desk->ShowTutorialIcons();
            if (HandOverOpen()) return;
            if (!PartsReceived()) {
                // The second guided game is behind the player: a restart from here comes back to the
                // hand-over.
                StoreCurStep();
                if (desk) desk->OpenPartsHandOver();
                return;
            }
            StartCurStep();
            return;
        case Action::DeskIcons:
            if (desk) desk->ShowTutorialIcons();
            StartCurStep();
            return;
        case Action::MiniGameNote:
            NewUserStep::Step(6);
            StartCurStep();
            if (desk) desk->ShowMiniGameZone(true);
            return;
        case Action::ClearedEarly:
            if (desk) desk->ShowMiniGameZone(true);
            Start(move.to);
            return;
    }
}

UI* FTUEManager::CurUI() const {
    UI* ui = curUI.Get();
    return ui && !ui->GetNode()->IsDestroyRequested() ? ui : nullptr;
}

void FTUEManager::Start(Step step) {
    // One note at a time: the one still open belongs to a step this one skips.
    if (UI* open = CurUI()) open->GetNode()->Destroy();
    curUI = UIManager::Instance().ShowUIDeskPanel("UIFTUE" + StepName(step));
    curStep = step;
}

void FTUEManager::StartCurStep() {
    if (!CurUI()) Start(curStep);
}

void FTUEManager::FinishIfStarted() {
    UI* ui = CurUI();
    if (!ui) return;
    ui->GetNode()->Destroy();
    curUI = nullptr;
    Step finished = curStep;
    curStep = Step(int(curStep) + 1);
    if (finished != Step::BugRush && finished != Step::BugRushUI && finished != Step::Error2)
        platform::Prefs::SetInt(PrefKey, int(curStep));
}

void FTUEManager::StoreCurStep() {
    platform::Prefs::SetInt(PrefKey, int(curStep));
}
