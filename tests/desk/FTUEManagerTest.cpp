/*
 * Checks the tutorial's steps from the stored preferences to the last note. FTUEStartTest launches
 * an install and looks at the step the manager begins with. FTUEManagerTest begins with the setup
 * done and no step stored, then drives the manager by direct calls, taps and raised events,
 * comparing step, window and store. The FTUEMovesTest cases call only the static
 * FTUEManager::Next, so they need no desktop.
 */
#include "desk/FTUEManager.h"

#include "platform/ui/Animation.h"
#include "support/DesktopFixture.h"

namespace {
using Step = FTUEManager::Step;

struct StartCase {
    // Becomes the test's suffix, so GoogleTest needs it unique and made of letters, digits or
    // underscores.
    const char* name;
    nlohmann::json prefs;
    Step expected;
};

class FTUEStartTest : public DesktopFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FTUEStartTest, ReadsTheStoredStep) {
    Launch(GetParam().prefs);
    EXPECT_EQ(FTUEManager::Instance().CurStep(), GetParam().expected);
}

// The same stored 3 gives BugRushUI at version 2.35 and AllFinish at 2.34, which pins the cutoff
// between the two.
INSTANTIATE_TEST_SUITE_P(
    Installs, FTUEStartTest,
    ::testing::Values(StartCase{"FreshInstall", nlohmann::json::object(), Step::Start},
                      StartCase{
                          "SetupAtThisVersion", {{"Version", "2.35"}, {"FTUE:Step", 3}}, Step::BugRushUI},
                      // Setups up to 2.34 predate the tutorial: it is over whatever the stored step says.
                      StartCase{"OldSetup", {{"Version", "2.34"}, {"FTUE:Step", 3}}, Step::AllFinish},
                      StartCase{"OlderSetup", {{"Version", "1.9"}}, Step::AllFinish},
                      // A stored value outside the steps is taken as the nearest one.
                      StartCase{"StoredTooHigh", {{"Version", "2.35"}, {"FTUE:Step", 99}}, Step::AllFinish},
                      StartCase{"StoredNegative", {{"Version", "2.35"}, {"FTUE:Step", -4}}, Step::Start}),
    [](const auto& info) { return std::string(info.param.name); });

class FTUEManagerTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // Step 0 and the setup done: the desktop's own tutorial check opens nothing.
        Launch({{"Version", "2.35"}});
    }
    FTUEManager& ftue() { return FTUEManager::Instance(); }
    // An empty result keeps a step never stored apart from a stored 0, so a test can show that
    // nothing was written.
    std::optional<int> Stored() {
        if (!platform::Prefs::HasKey(FTUEManager::PrefKey)) return std::nullopt;
        return platform::Prefs::GetInt(FTUEManager::PrefKey);
    }
};

// The rows share one store and must run in this order. Finishing Error1 writes 2 (BugRush), the
// next three finishes leave that 2 alone, and finishing StartServer (5) writes 6.
TEST_F(FTUEManagerTest, EachFinishedStepIsStoredExceptInsideTheSecondBugRushGame) {
    // After finishing each step: the step reached, and what the store holds.
    struct Row {
        Step finished;
        std::optional<int> stored;
    };
    const Row rows[] = {{Step::Error1, 2},  {Step::BugRush, 2},     {Step::BugRushUI, 2},
                        {Step::Error2, 2},  {Step::StartServer, 6}, {Step::TimeProcess, 7},
                        {Step::MiniGame, 8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(FTUEManager::StepName(row.finished));
        ftue().Start(row.finished);
        ASSERT_NE(ftue().CurUI(), nullptr);
        EXPECT_EQ(ftue().CurUI()->GetNode()->Name(), "UIFTUE" + FTUEManager::StepName(row.finished));
        ftue().FinishIfStarted();
        Frames(1);
        EXPECT_EQ(ftue().CurStep(), Step(int(row.finished) + 1));
        EXPECT_EQ(Stored(), row.stored);
        EXPECT_EQ(CountOnDesk("UIFTUE" + FTUEManager::StepName(row.finished)), 0);
    }
    EXPECT_TRUE(ftue().AllFinished());
}

TEST_F(FTUEManagerTest, ARestartInsideTheSecondBugRushGameResumesAtBugRush) {
    ftue().Start(Step::Error1);
    ftue().FinishIfStarted();
    for (Step s : {Step::BugRush, Step::BugRushUI, Step::Error2}) {
        ftue().Start(s);
        ftue().FinishIfStarted();
    }
    EXPECT_EQ(ftue().CurStep(), Step::StartServer);
    // The live step is 5 by now; a new instance has to read the store again, which still holds the
    // 2 from Error1.
    FTUEManager::ResetInstanceForTests();
    EXPECT_EQ(FTUEManager::Instance().CurStep(), Step::BugRush);
}

TEST_F(FTUEManagerTest, StartCurStepOpensNoSecondWindow) {
    ftue().SetCurStep(Step::StartServer);
    ftue().StartCurStep();
    ftue().StartCurStep();
    Frames(1);
    EXPECT_EQ(CountOnDesk("UIFTUEStartServer"), 1);
}

// SetCurStep neither opens a window nor writes the store, so FinishIfStarted has nothing to
// finish.
TEST_F(FTUEManagerTest, FinishWithoutAWindowChangesNothing) {
    ftue().SetCurStep(Step::StartServer);
    ftue().FinishIfStarted();
    EXPECT_EQ(ftue().CurStep(), Step::StartServer);
    EXPECT_EQ(Stored(), std::nullopt);
}

// The note is closed through UIManager, not through the tutorial. The manager must notice that:
// refuse to finish the step, and open a new note at the next StartCurStep rather than count the
// lost one as open.
TEST_F(FTUEManagerTest, AWindowClosedByOthersCountsAsNotOpen) {
    ftue().Start(Step::StartServer);
    UIManager::Instance().CloseAllManagedUI();
    Frames(1);
    ftue().FinishIfStarted();
    EXPECT_EQ(ftue().CurStep(), Step::StartServer);
    ftue().StartCurStep();
    Frames(1);
    EXPECT_EQ(CountOnDesk("UIFTUEStartServer"), 1);
}

// Start still moves to the step, but no window of that name can be found, so CurUI is null and the
// error log names it.
TEST_F(FTUEManagerTest, TheStepsWithoutAWindowAreLoggedAsMissingScreens) {
    ftue().Start(Step::AllFinish);
    EXPECT_EQ(ftue().CurUI(), nullptr);
    EXPECT_EQ(ftue().CurStep(), Step::AllFinish);
    // Fatal, because back() on an empty container is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "can't find ui UIFTUEAllFinish");
}

// SetCurStep and StartCurStep store nothing, so the 7 comes from the tap: the button's handler
// finishes TimeProcess (6), which stores the next step, then opens GuideTimeProcess.
TEST_F(FTUEManagerTest, TheTimeLapseButtonFinishesItsStep) {
    ftue().SetCurStep(Step::TimeProcess);
    ftue().StartCurStep();
    Frames(1);
    TapNode(main->FindDescendant("OnGuildTimeProcessBtn"));
    EXPECT_EQ(ftue().CurStep(), Step::MiniGame);
    EXPECT_EQ(Stored(), 7);
    EXPECT_NE(UIManager::Instance().FindOpen("GuideTimeProcess"), nullptr);
}

TEST_F(FTUEManagerTest, TheMiniGameNoteEndsTheTutorial) {
    ftue().SetCurStep(Step::MiniGame);
    ftue().StartCurStep();
    Frames(1);
    // Looked up inside the note, since another window may have a button node of the same name.
    TapNode(main->FindDescendant("UIFTUEMiniGame")->FindDescendant("OnCloseBtn"));
    EXPECT_TRUE(ftue().AllFinished());
    EXPECT_EQ(Stored(), 8);
}

TEST_F(FTUEManagerTest, TheSecondErrorsNotePlaysItsStartAnimation) {
    ftue().Start(Step::Error2);
    Frames(2);
    auto* animation = ftue().CurUI()->GetComponent<platform::Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->CurrentClip(), "start");
}

// The walk-through's moves: each event at the steps it matters, and at the steps it must leave alone.
struct MoveCase {
    GameEvent event;
    Step at;
    // Empty means the event is ignored at this step; a value equal to at is still a move, one that
    // stays on the step.
    std::optional<Step> to;
};

// Only the target is compared here, not the action. DeskShown at Start leads to Error1, at Error1
// to Error1 again, and at BugRushUI nowhere.
TEST(FTUEMovesTest, EachEventMovesOnlyFromItsSteps) {
    const MoveCase cases[] = {
        {GameEvent::DeskShown, Step::Start, Step::Error1},
        {GameEvent::DeskShown, Step::Error1, Step::Error1},
        {GameEvent::DeskShown, Step::BugRush, Step::BugRush},
        {GameEvent::DeskShown, Step::BugRushUI, std::nullopt},
        {GameEvent::DeskShown, Step::StartServer, Step::StartServer},
        {GameEvent::DeskShown, Step::TimeProcess, std::nullopt},
        {GameEvent::DeskShown, Step::AllFinish, std::nullopt},
        {GameEvent::FirstGuidedErrorShown, Step::Start, Step::Error1},
        {GameEvent::SecondGuidedErrorShown, Step::BugRushUI, Step::Error2},
        {GameEvent::GuidedErrorAnswered, Step::Error1, Step::BugRush},
        {GameEvent::GuidedErrorAnswered, Step::Error2, Step::StartServer},
        {GameEvent::GuidedErrorAnswered, Step::BugRush, std::nullopt},
        {GameEvent::BugRushButtonTapped, Step::BugRush, Step::BugRushUI},
        {GameEvent::BugRushButtonTapped, Step::AllFinish, std::nullopt},
        {GameEvent::BugRushMenuShown, Step::BugRushUI, Step::BugRushUI},
        {GameEvent::BugRushMenuShown, Step::AllFinish, std::nullopt},
        {GameEvent::ShortBugRushChosen, Step::BugRushUI, Step::Error2},
        {GameEvent::ShortBugRushChosen, Step::AllFinish, std::nullopt},
        {GameEvent::PartsArrived, Step::StartServer, Step::StartServer},
        {GameEvent::ServerIconTapped, Step::StartServer, Step::TimeProcess},
        {GameEvent::ServerIconTapped, Step::AllFinish, std::nullopt},
        // The tutorial's own server start leads to the time-lapse; a later start (after a crash) does not.
        {GameEvent::ServerStarted, Step::Start, Step::TimeProcess},
        {GameEvent::ServerStarted, Step::StartServer, Step::TimeProcess},
        {GameEvent::ServerStarted, Step::TimeProcess, std::nullopt},
        {GameEvent::ServerStarted, Step::MiniGame, std::nullopt},
        {GameEvent::ServerSucceeded, Step::StartServer, std::nullopt},
        {GameEvent::ServerSucceeded, Step::TimeProcess, Step::TimeProcess},
        {GameEvent::ServerSucceeded, Step::MiniGame, Step::MiniGame},
        {GameEvent::ServerSucceeded, Step::AllFinish, std::nullopt},
        // A server cleared before the time-lapse skips it; one cleared after it is just cleared.
        {GameEvent::ServerCleared, Step::StartServer, Step::MiniGame},
        {GameEvent::ServerCleared, Step::TimeProcess, Step::MiniGame},
        {GameEvent::ServerCleared, Step::MiniGame, std::nullopt},
        {GameEvent::ServerCleared, Step::AllFinish, std::nullopt},
        {GameEvent::TimeLapseChosen, Step::TimeProcess, Step::MiniGame},
        {GameEvent::TimeLapseChosen, Step::MiniGame, std::nullopt},
        {GameEvent::TutorialOverSeen, Step::MiniGame, Step::AllFinish},
        {GameEvent::TutorialOverSeen, Step::AllFinish, std::nullopt},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "event " << int(c.event) << " at " << FTUEManager::StepName(c.at));
        std::optional<FTUEManager::Transition> move = FTUEManager::Next(c.at, c.event);
        // Fatal, so that below a move implies that c.to holds a value and may be dereferenced.
        ASSERT_EQ(move.has_value(), c.to.has_value());
        if (move) {
            EXPECT_EQ(move->to, *c.to);
        }
    }
}

// Walks the whole grid of events and steps by number, so it relies on both enums having no gaps
// and on DeskShown and TutorialOverSeen being the first and last event; one added outside them
// would go unchecked.
TEST(FTUEMovesTest, AFinishingMoveGoesToTheNextStepAndNoMoveLeavesTheEnd) {
    // The store keeps the step after a finished one: a finishing move that skipped a step would resume
    // somewhere else after a restart.
    for (int e = int(GameEvent::DeskShown); e <= int(GameEvent::TutorialOverSeen); ++e)
        for (int at = int(Step::Start); at <= int(Step::AllFinish); ++at) {
            SCOPED_TRACE(::testing::Message() << "event " << e << " at " << at);
            std::optional<FTUEManager::Transition> move = FTUEManager::Next(Step(at), GameEvent(e));
            if (!move) continue;
            // Moves that skip a step can't be finishing ones: ServerCleared takes StartServer (5)
            // to MiniGame (7), so its action has to be another.
            if (move->action == FTUEManager::Action::Finish) {
                EXPECT_EQ(int(move->to), at + 1);
            }
            // Finishing here would ask for a step 9, past the last one.
            if (Step(at) == Step::AllFinish) {
                EXPECT_EQ(move->action, FTUEManager::Action::Open);
            }
        }
}

TEST_F(FTUEManagerTest, AnEventWithNoMoveAtTheStepLeavesItsNoteAndTheStore) {
    ftue().Start(Step::TimeProcess);
    // Compared by address after each event, so the note has to stay the same window, not just one
    // for the same step.
    UI* note = ftue().CurUI();
    for (GameEvent event : {GameEvent::ServerStarted, GameEvent::DeskShown, GameEvent::GuidedErrorAnswered,
                            GameEvent::TutorialOverSeen}) {
        GameEvents::Raise(event);
        Frames(1);
        EXPECT_EQ(ftue().CurStep(), Step::TimeProcess) << int(event);
        EXPECT_EQ(ftue().CurUI(), note) << int(event);
    }
    EXPECT_EQ(Stored(), std::nullopt);
    // An event that does count at this step shows that raised events reach the manager, so the
    // quiet above was no accident: step 6 is finished and 7 stored.
    GameEvents::Raise(GameEvent::TimeLapseChosen);
    EXPECT_EQ(ftue().CurStep(), Step::MiniGame);
    EXPECT_EQ(Stored(), 7);
}

}  // namespace
