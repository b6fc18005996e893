#pragma once
#include <cstdint>
#include <string>

#include "foundation/SingletonClass.h"
#include "foundation/UI.h"
#include "platform/core/Ref.h"

// The new player's walk-through: the current step, its tutorial window, and the progress kept across runs.
class FTUEManager : public SingletonClass<FTUEManager> {
public:
    enum class Step : std::int32_t {
        Start = 0,
        Error1 = 1,
        BugRush = 2,
        BugRushUI = 3,
        Error2 = 4,
        StartServer = 5,
        TimeProcess = 6,
        MiniGame = 7,
        AllFinish = 8,
    };
    static constexpr const char* PrefKey = "FTUE:Step";
    // The setup versions up to this code come from before the tutorial: their players skip it.
    static constexpr int LastVersionWithoutTutorial = 234;

    // The step's name as in its window's template ("Error1" → "UIFTUEError1").
    static std::string StepName(Step step);

    Step CurStep() const { return curStep; }
    // Sets the step in memory only.
    void SetCurStep(Step step) { curStep = step; }
    bool AllFinished() const { return int(curStep) > 7; }
    // The tutorial window now open, or nullptr.
    UI* CurUI() const;

    // Opens the step's window on the desk panel and makes it the current step; nothing is stored. A window
    // still open is closed first.
    void Start(Step step);
    // Start(CurStep) unless a tutorial window is open.
    void StartCurStep();
    // With a tutorial window open: closes it and moves to the next step, stored except inside the second
    // guided BugRush game (after BugRush, BugRushUI and Error2), which resumes at BugRush after a restart.
    void FinishIfStarted();
    // Writes the current step to the store, so that a restart resumes there.
    void StoreCurStep();

private:
    friend class SingletonClass<FTUEManager>;
    // Reads the stored step; players whose setup version predates the tutorial are done with it.
    FTUEManager();

    Step curStep = Step::Start;
    platform::Ref<UI> curUI;
};
