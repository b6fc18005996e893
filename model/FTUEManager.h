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
    bool AllFinished() const { return curStep > Step::MiniGame; }
    // The current step is past `step`.
    bool Past(Step step) const { return curStep > step; }

    // What the desktop shows at the current step, so that the desktop asks the tutorial rather than
    // comparing step numbers. The BugRush button: after the first guided game.
    bool ShowsBugRushButton() const { return Past(Step::Error1); }
    // The server icon: after the second guided game.
    bool ShowsServerIcon() const { return Past(Step::Error2); }
    // The start-server hint may point at the icon: once the tutorial's own server start is done.
    bool OffersStartServerHint() const { return Past(Step::StartServer); }
    // The BugRush button opens the game: at the tutorial's BugRush step, and once the tutorial is over.
    bool OpensBugRush() const { return curStep == Step::BugRush || AllFinished(); }
    // The mini-game icons, the shop and My Computer: once the tutorial is over.
    bool ShowsWholeDesktop() const { return AllFinished(); }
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
