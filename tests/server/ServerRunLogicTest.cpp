/*
 * Tests what happens to a server while the player is away and when it starts, stops or crashes.
 * Time away is cut into slices of a hundred seconds, each of which may raise an error, and a total
 * score above the threshold crashes the server. The first tests call RollSlices with seeded
 * generators; the later ones launch from a save or go away for a while, then compare the file, the
 * windows and the crash screen. The last group answers errors at different tutorial steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "server/BlueScreen.h"
#include "server/ServerBackgroundRun_StatePanel.h"
#include "support/ServerFixture.h"

namespace {

class ServerRunLogicTest : public ServerFixture {
protected:
    ServerErrorManager& Errors() { return Logic().errorManager; }
    // Called after Start, so the launch itself still runs with the configured threshold and only
    // what follows uses the new one.
    void SetThreshold(int score) { ConfigGlobal::Instance->blueScreenScore = score; }
    int CountOnDesk(const std::string& name) {
        int n = 0;
        for (auto& child : Desktop::Instance->GetNode()->FindDescendant("DesktopPanel")->Children())
            if (child->Name() == name && !child->IsDestroyRequested()) ++n;
        return n;
    }
    BlueScreen* Blue() { return Logic().blueScreen.Get(); }
    // Counts the event's name with its quotes, so a longer name that contains it does not match.
    // With no log file yet the count is 0.
    int AnalyticsCount(const std::string& event) {
        std::optional<std::string> text = folder.Read("analytics.jsonl");
        if (!text) return 0;
        int n = 0;
        for (size_t at = text->find("\"" + event + "\""); at != std::string::npos;
             at = text->find("\"" + event + "\"", at + 1))
            ++n;
        return n;
    }
};

// --- The offline slices --------------------------------------------------------------------------

TEST_F(ServerRunLogicTest, SlicesAreWholeHundredsAboveTheFirstHundredSeconds) {
    Start();
    SetThreshold(INT_MAX);
    // A slice counts once its hundred seconds have been passed, not just reached: 200 gives 1 and
    // 201 gives 2. Zero and negative times give none.
    const std::pair<int64_t, int64_t> table[] = {{-500, 0}, {0, 0},   {100, 0}, {101, 1},
                                                 {200, 1},  {201, 2}, {250, 2}, {1000, 9}};
    for (auto [seconds, slices] : table) {
        // Each row gets the same seed and a zero score, so no row depends on the one before.
        platform::Random random(7);
        Errors().totalErrorScore = 0;
        EXPECT_EQ(ServerRunLogic::RollSlices(seconds, Errors(), random).slices, slices) << seconds;
    }
}

TEST_F(ServerRunLogicTest, EachSliceRaisesAnErrorOneTimeInTen) {
    Start();
    SetThreshold(INT_MAX);
    platform::Random random(11);
    // 100 * 20001 seconds give 20000 slices, as the first hundred seconds yield none.
    ServerRunLogic::SliceRoll roll = ServerRunLogic::RollSlices(100 * 20001, Errors(), random);
    ASSERT_EQ(roll.slices, 20000);
    EXPECT_FALSE(roll.crashed);
    // 2000 expected; three standard deviations (42) either way.
    EXPECT_NEAR(double(roll.errors.size()), 2000, 130);
    // Kinds are numbered from 1, and the last one is totalErrors itself.
    for (const RTErrorData& e : roll.errors) {
        EXPECT_GE(e.id, 1);
        EXPECT_LE(e.id, ConfigGlobal::Instance->totalErrors);
    }
}

TEST_F(ServerRunLogicTest, TheCrashOffsetIsTheSliceThatPassedTheThreshold) {
    Start();
    SetThreshold(-1);  // any error crashes
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // The first slice whose draw is 0 is where the server crashes.
        platform::Random draws(seed);
        // Replays the generator to find the crash in advance. A slice that raises nothing uses one
        // draw from 0 to 9, so after draws of 7, 3 and 0, k is 2 and the crash belongs at 200
        // seconds.
        int64_t k = 0;
        while (draws.Range(0, 10) != 0) ++k;
        platform::Random random(seed);
        Errors().totalErrorScore = 0;
        // k + 2 hundreds make k + 1 slices, just enough to reach the one that crashes.
        ServerRunLogic::SliceRoll roll = ServerRunLogic::RollSlices(100 * (k + 2), Errors(), random);
        ASSERT_TRUE(roll.crashed) << seed;
        EXPECT_EQ(roll.crashOffset, 100 * k) << seed;
        EXPECT_TRUE(roll.errors.empty()) << "the crashing error is not kept";
    }
}

// --- Resume ----------------------------------------------------------------------------------------

TEST_F(ServerRunLogicTest, SavedErrorsPastTheThresholdCrashAtTheLastSolveWithoutReadingTheClock) {
    // Ten kernel faults of 30: 300, above the threshold of 290.
    nlohmann::json errors = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) errors.push_back({{"id", 6}, {"x", 0}, {"y", 0}});
    // Started 4000 seconds ago and last solved 500 ago. The saved errors alone pass the threshold,
    // so the 500 seconds since must not count towards the run.
    Start(kFinishedTutorial, SavedServer(4000, 500, errors));
    const std::string lastSolve =
        platform::Clock::FormatUtc(engine->GetClock().UtcNow() - std::chrono::seconds(500));
    nlohmann::json file = File();
    EXPECT_EQ(file["isBlueScreen"], true);
    EXPECT_EQ(file["serverStarted"], false);
    EXPECT_TRUE(file["errors"].empty());
    EXPECT_EQ(file["lastSolveDate"], lastSolve);
    EXPECT_EQ(file["blueScreenDate"], lastSolve);
    ASSERT_NE(Blue(), nullptr);
    // From the start to the last solve: 3500 seconds.
    EXPECT_EQ(Blue()->reportTimeText->Text(), "Your server ran for 58 minute, 20 second.");
    EXPECT_EQ(Data::Instance->record->serverRuntimeRecord, 3500);
    // The run manager still counts as running behind the crash screen although the file says the
    // server is not started; its window exists but is hidden.
    EXPECT_TRUE(ServerRunManager::Instance().IsRunning());
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->GetNode()->ActiveSelf());
    EXPECT_TRUE(Errors().ErrorControls().empty());
}

TEST_F(ServerRunLogicTest, ACrashAfterSlicesIsDatedAtItsSliceAndReportsTheRunUpToIt) {
    Start(kFinishedTutorial, SavedServer(1000, 0));
    SetThreshold(-1);
    // Read before going away, because the resume moves this date on to now.
    const platform::TimePoint lastSolve =
        *platform::Clock::ParseUtc(File()["lastSolveDate"].get<std::string>());
    // 999 slices at one chance in ten, where the first error crashes, so a crash is all but
    // certain.
    Away(100000);
    nlohmann::json file = File();
    ASSERT_EQ(file["isBlueScreen"], true);
    std::optional<platform::TimePoint> crashed =
        platform::Clock::ParseUtc(file["blueScreenDate"].get<std::string>());
    ASSERT_TRUE(crashed);
    const int64_t offset = std::chrono::duration_cast<std::chrono::seconds>(*crashed - lastSolve).count();
    // Crashes fall on the start of a slice, so the offset from the last solve is a whole number of
    // hundreds.
    EXPECT_EQ(offset % 100, 0);
    EXPECT_GE(offset, 0);
    EXPECT_LT(offset, 100000);
    ASSERT_NE(Blue(), nullptr);
    // The run from the start (1000 s before the last solve, give or take the launch's frames) to the crash.
    const std::string text = Blue()->reportTimeText->Text();
    // The launch's own frames may push the run over one more second, so either reading is
    // accepted.
    EXPECT_TRUE(text == "Your server ran for " + BlueScreen::TimeText(1000 + offset) + "." ||
                text == "Your server ran for " + BlueScreen::TimeText(1000 + offset + 1) + ".")
        << text;
    // Unlike a crash from saved errors, this one has used up the time away, so the last solve is
    // now and not the crash date.
    EXPECT_EQ(file["lastSolveDate"], Now());
}

TEST_F(ServerRunLogicTest, AResumeKeepsTheSavedErrorsInOrderAndPlaceThenAddsTheNewOnes) {
    Start(kFinishedTutorial, SavedServer(100, 0));
    // High enough that the three saved errors and those from 79 slices can't crash the server,
    // which would clear the list under test.
    SetThreshold(100000);
    Saved().errors.clear();
    // The ids are out of numerical order on purpose, so that a sorted list would fail the checks
    // below.
    for (auto [id, x, y] : {std::tuple{3, 10.f, 20.f}, {1, -50.5f, 40.f}, {7, 0.f, -100.f}}) {
        ErrorSaveData e;
        e.id = id;
        e.x = x;
        e.y = y;
        Saved().errors.push_back(e);
    }
    Away(8000);  // 79 slices: about 8 new errors
    ExpectSavedMatchesWindows();
    const std::vector<ErrorSaveData>& saved = Saved().errors;
    ASSERT_GT(saved.size(), 3u) << "seed 1 rolls new errors over 79 slices";
    EXPECT_EQ(saved[0].id, 3);
    EXPECT_EQ(saved[1].id, 1);
    EXPECT_EQ(saved[2].id, 7);
    EXPECT_EQ(saved[1].x, -50.5f);
    EXPECT_EQ(saved[2].y, -100.f);
    EXPECT_EQ(Window()->statePanel->stateText->Text(),
              ServerBackgroundRun_StatePanel::StateText(ServerState::Error));
    // A second resume right away rolls nothing and reopens the same errors at the same places.
    std::vector<ErrorSaveData> before = Saved().errors;
    // Fifty seconds are less than one slice, so any difference from the copy would come from the
    // reopening itself.
    Away(50);
    ExpectSavedMatchesWindows();
    ASSERT_EQ(Saved().errors.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Saved().errors[i].id, before[i].id);
        EXPECT_EQ(Saved().errors[i].x, before[i].x);
        EXPECT_EQ(Saved().errors[i].y, before[i].y);
    }
}

TEST_F(ServerRunLogicTest, SavedErrorsWithoutAKindAreDroppedAndTheRestReplays) {
    // Ids 0, -3 and 99 name no kind, so two of the five entries survive, in their order. This
    // local list hides the fixture's member of the same name, which holds the logged messages,
    // hence this->errors in the last check.
    nlohmann::json errors = {{{"id", 0}},
                             {{"id", 2}, {"x", 5}, {"y", 6}},
                             {{"id", -3}},
                             {{"id", 99}},
                             {{"id", 4}, {"x", -7}, {"y", 8}}};
    Start(kFinishedTutorial, SavedServer(500, 0, errors));
    ExpectSavedMatchesWindows();
    nlohmann::json file = File();
    ASSERT_EQ(file["errors"].size(), 2u);
    EXPECT_EQ(file["errors"][0]["id"], 2);
    EXPECT_EQ(file["errors"][1]["id"], 4);
    EXPECT_EQ(file["errors"][1]["x"], -7);
    // One line for the kind of fault, with its count, however many entries have it.
    EXPECT_EQ(std::count(this->errors.begin(), this->errors.end(),
                         "a saved server error has an unknown kind; it is dropped (3 times)"),
              1);
}

// A saved place far outside the desk panel (an edited file) used to open the window where no player
// could answer it; it comes back wholly inside the panel, and the save says where.
TEST_F(ServerRunLogicTest, SavedPlacesOutsideTheDeskPanelAreBroughtInside) {
    // The first two places lie far outside at opposite corners; the second y is close to the
    // largest float. The third is inside and must not move.
    const nlohmann::json errors = {{{"id", 2}, {"x", 1e10}, {"y", 3.4e38}},
                                   {{"id", 3}, {"x", -1e10}, {"y", -1e10}},
                                   {{"id", 4}, {"x", 5}, {"y", 6}}};
    Start(kFinishedTutorial, SavedServer(500, 0, errors));
    ExpectSavedMatchesWindows();
    const platform::Vec2 panel = ServerErrorManager::PanelSize();
    std::vector<ErrorControl*> windows = Errors().ErrorControls();
    ASSERT_EQ(windows.size(), 3u);
    for (ErrorControl* w : windows) {
        // Positions are measured from the panel's centre, so the distance to the window's centre
        // plus half its size must fit in half the panel. The 0.01 allows for rounding.
        const platform::Vec2 half = w->ScaledSize() * 0.5f;
        EXPECT_LE(std::abs(w->Position().x) + half.x, panel.x / 2 + 0.01f);
        EXPECT_LE(std::abs(w->Position().y) + half.y, panel.y / 2 + 0.01f);
    }
    EXPECT_EQ(windows[2]->Position().x, 5.f);
    EXPECT_EQ(windows[2]->Position().y, 6.f);
}

// A closed server takes its windows' total with it: the next server's start sequence used to show no
// windows against the old total (found by the random player).
TEST_F(ServerRunLogicTest, ClosingTheServerClearsTheTotalWithTheWindows) {
    Start(kFinishedTutorial, SavedServer(500, 0, {{{"id", 2}, {"x", 5}, {"y", 6}}}));
    // Makes sure the total was above zero first, or the check after closing would pass for
    // nothing.
    ASSERT_GT(Errors().totalErrorScore, 0);
    ServerRunManager::Instance().SetServerRun(false);
    EXPECT_TRUE(Errors().ErrorControls().empty());
    EXPECT_EQ(Errors().totalErrorScore, 0);
}

TEST_F(ServerRunLogicTest, UnreadableDatesCountAsNow) {
    nlohmann::json server = SavedServer(0, 0);
    server["serverStartDate"] = "the day before yesterday";
    server["lastSolveDate"] = "";
    Start(kFinishedTutorial, server);
    ASSERT_NE(Window(), nullptr);
    // A start date that can't be read is taken as this moment, so the run has lasted only the
    // launch's few frames.
    EXPECT_LT(Window()->startedTime, 1.f);
    EXPECT_TRUE(Saved().errors.empty());
    EXPECT_EQ(File()["lastSolveDate"], Now());
    EXPECT_FALSE(File()["isBlueScreen"].get<bool>());
}

TEST_F(ServerRunLogicTest, AClockThatWentBackRollsNothingAndMovesTheLastSolveToNow) {
    // The last solve lies 50000 seconds ahead, so the time away is negative and gives no slices.
    // The date must still come back to now, or later absences would go uncounted until the clock
    // caught up.
    Start(kFinishedTutorial, SavedServer(600, -50000));  // last solved in the future
    EXPECT_TRUE(Saved().errors.empty());
    EXPECT_EQ(File()["lastSolveDate"], Now());
    EXPECT_FALSE(File()["isBlueScreen"].get<bool>());
}

TEST_F(ServerRunLogicTest, TenYearsAwayEndInOneCrash) {
    Start(kFinishedTutorial, SavedServer(100, 0));
    // 3650 days, over three million slices. The crash ends the run and leaves no error windows
    // behind it.
    Away(315360000);
    EXPECT_EQ(File()["isBlueScreen"], true);
    ASSERT_NE(Blue(), nullptr);
    EXPECT_TRUE(Errors().ErrorControls().empty());
}

TEST_F(ServerRunLogicTest, AReturnWhileTheCrashIsShownReplacesTheBlueScreenAndStopsTheServer) {
    nlohmann::json errors = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) errors.push_back({{"id", 6}});
    Start(kFinishedTutorial, SavedServer(4000, 500, errors));
    // Kept to show that the second screen is a new object and not the first one shown again.
    BlueScreen* first = Blue();
    ASSERT_NE(first, nullptr);
    // The first crash saved the server as not started, so this resume brings back the crash screen
    // but neither the server nor its window.
    Away(60);
    EXPECT_FALSE(ServerRunManager::Instance().IsRunning());
    EXPECT_EQ(Window(), nullptr);
    ASSERT_NE(Blue(), nullptr);
    EXPECT_NE(Blue(), first);
    EXPECT_FALSE(Blue()->closeEnable) << "the new screen's delay starts again";
}

// --- Running and stopping ----------------------------------------------------------------------------

TEST_F(ServerRunLogicTest, SetServerRunTwiceOpensOneWindowAndStoppingTwiceIsHarmless) {
    Start();
    ServerRunManager& manager = ServerRunManager::Instance();
    ASSERT_FALSE(manager.IsRunning());
    // Stopping a server that never ran must be harmless too.
    manager.SetServerRun(false);
    EXPECT_FALSE(manager.IsRunning());
    manager.SetServerRun(true);
    manager.SetServerRun(true);
    // A frame passes before the count, here and after the stop, so that what was asked of the
    // desktop has taken effect.
    Frames(1);
    EXPECT_EQ(CountOnDesk("ServerBackgroundRun"), 1);
    manager.SetServerRun(false);
    manager.SetServerRun(false);
    Frames(1);
    EXPECT_EQ(CountOnDesk("ServerBackgroundRun"), 0);
    EXPECT_FALSE(manager.IsRunning());
}

TEST_F(ServerRunLogicTest, StartingANewServerClearsTheOldServersUndismissedCrash) {
    nlohmann::json crashed = SavedServer(4000, 500);
    crashed["serverStarted"] = false;  // the crash clears it
    crashed["isBlueScreen"] = true;
    crashed["hasRecord"] = false;  // a record reset since, then the app closed with the crash up
    Start(kFinishedTutorial, crashed);
    Desktop::Instance->OnBtnServer();
    Frames(60 * 9);  // the start sequence
    EXPECT_EQ(File()["isBlueScreen"], false);
    EXPECT_EQ(File()["serverStarted"], true);
    // Thirty seconds roll no slice, so a crash screen here could only come from the old server's
    // flag.
    Away(30);
    EXPECT_EQ(Blue(), nullptr) << "the new server does not show the old server's crash";
    EXPECT_TRUE(ServerRunManager::Instance().IsRunning());
}

// --- Answered errors and the tutorial -------------------------------------------------------------

struct RemoveCase {
    // The tutorial step saved before the launch; the test closes both error windows in that step.
    int step;
    bool miniGameStarted;  // the answer started the tutorial's mini-game step
    // How many times server_errors_clear must be in the analytics log once both errors are
    // answered.
    int clearEvents;
};

class RemoveErrorTest : public ServerRunLogicTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveErrorTest, TheLastAnsweredErrorFollowsTheTutorialStep) {
    const RemoveCase c = GetParam();
    Start(R"({"Version": "2.35", "FTUE:Step": )" + std::to_string(c.step) + "}",
          SavedServer(500, 0, {{{"id", 4}, {"x", 0}, {"y", 0}}, {{"id", 3}, {"x", 20}, {"y", 0}}}));
    std::vector<ErrorControl*> windows = Errors().ErrorControls();
    ASSERT_EQ(windows.size(), 2u);
    // Closing the first of two windows must update the save but leave the tutorial where it is;
    // the second one is what moves it.
    windows[0]->Close();
    Frames(1);
    ExpectSavedMatchesWindows();
    EXPECT_EQ(FTUEManager::Instance().CurStep(), FTUEManager::Step(c.step)) << "one error is still open";
    windows[1]->Close();
    Frames(1);
    ExpectSavedMatchesWindows();
    EXPECT_TRUE(Saved().errors.empty());
    EXPECT_EQ(Window()->statePanel->stateText->Text(),
              ServerBackgroundRun_StatePanel::StateText(ServerState::Success));
    if (c.miniGameStarted) {
        EXPECT_EQ(FTUEManager::Instance().CurStep(), FTUEManager::Step::MiniGame);
        EXPECT_TRUE(Desktop::Instance->miniGameZone->ActiveSelf());
        // While the tutorial leads to the mini-game, no button in the server window may respond,
        // or the player could leave the path.
        for (platform::Button* b : Window()->GetNode()->GetComponentsInChildren<platform::Button>())
            EXPECT_FALSE(b->Interactable()) << b->GetNode()->Name();
    }
    Frames(120);  // the analytics service gets ready
    EXPECT_EQ(AnalyticsCount("server_errors_clear"), c.clearEvents);
}

// Step 6 goes on to the mini-game, step 7 does neither, and step 8 logs the clear event.
INSTANTIATE_TEST_SUITE_P(Steps, RemoveErrorTest,
                         ::testing::Values(RemoveCase{6, true, 0}, RemoveCase{7, false, 0},
                                           RemoveCase{8, false, 1}));

}  // namespace
