#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "desk/GameEvents.h"
#include "foundation/SingletonClass.h"
#include "foundation/UI.h"
#include "platform/core/Ref.h"

// The new player's walk-through, as one state machine: the current step, its note window, and the
// progress kept across runs. It follows the game's events and decides every move between steps in one
// table; the desktop, the server and the mini-games ask it what to show rather than comparing steps.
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

    // What an event does at a step, besides the step it leads to.
    enum class Action : std::uint8_t {
        Open,          // opens the new step's note, closing one still open
        Reopen,        // opens the step's note unless it is open
        Finish,        // with the step's note open: closes it and moves to the next step
        FirstGame,     // the desktop begins the first guided BugRush game (at Start: once the setup is done)
        DeskIcons,     // the desktop shows the step's icons, then Reopen
        PartsOrNote,   // before the first parts: the desktop hands them over; with them: DeskIcons
        MiniGameNote,  // milestone 6, Reopen and the mini-game icons
        ClearedEarly,  // a server cleared before the time-lapse: the mini-game icons, then Open
    };
    struct Transition {
        Step to;
        Action action;
    };
    // The move an event makes at a step; nullopt when the event means nothing there. A Finish only moves
    // while the step's note is open.
    static std::optional<Transition> Next(Step at, GameEvent event);

    // The step's name as in its window's template ("Error1" → "UIFTUEError1").
    static std::string StepName(Step step);

    Step CurStep() const { return curStep; }
    // Sets the step in memory only.
    void SetCurStep(Step step) { curStep = step; }
    bool AllFinished() const { return curStep > Step::MiniGame; }
    // The current step is past `step`.
    bool Past(Step step) const { return curStep > step; }
    // The event would move the walk-through now (for those who change their own look with it).
    bool Takes(GameEvent event) const { return Next(curStep, event).has_value(); }

    // What the desktop shows at the current step. The BugRush button: after the first guided game.
    bool ShowsBugRushButton() const { return Past(Step::Error1); }
    // The server icon: after the second guided game.
    bool ShowsServerIcon() const { return Past(Step::Error2); }
    // The start-server hint may point at the icon: once the tutorial's own server start is done.
    bool OffersStartServerHint() const { return Past(Step::StartServer); }
    // The BugRush button opens the game: at the tutorial's BugRush step, and once the tutorial is over.
    bool OpensBugRush() const { return curStep == Step::BugRush || AllFinished(); }
    // The mini-game icons, the shop and My Computer: once the tutorial is over.
    bool ShowsWholeDesktop() const { return AllFinished(); }
    // BugRush's menu offers only the 20-second game, which leads to the second guided game.
    bool GuidesBugRushMenu() const { return curStep == Step::BugRushUI; }
    // The tutorial window now open, or nullptr.
    UI* CurUI() const;

    // The moves the table makes, open to tests. Start opens the step's window on the desk panel and makes
    // it the current step; nothing is stored. A window still open is closed first.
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
    // Makes the move the table gives for the event at the current step.
    void On(GameEvent event);
    void Do(const Transition& move);

    Step curStep = Step::Start;
    platform::Ref<UI> curUI;
    GameEvents::Subscription events_;
};
