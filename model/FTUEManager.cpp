#include "model/FTUEManager.h"

#include <algorithm>

#include "foundation/UIManager.h"
#include "model/Data.h"
#include "platform/services/Prefs.h"
#include "services/Analytics.h"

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
    const Data* data = Data::Instance;
    if (data && data->serverVersion && data->serverVersion->setupVersionCode <= LastVersionWithoutTutorial)
        curStep = Step::AllFinish;
    // The mini-game events wait for the end of the tutorial, which only this manager knows.
    Analytics::tutorialOver = [] { return HasInstance() && Instance().AllFinished(); };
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
