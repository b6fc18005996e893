/*
 * Drives the running server's window on the desktop: its info, run and state panels, its user
 * issues, and how it is minimised, closed and restored. Most tests call StartRunning, which
 * launches from a save ten minutes into a run, then act on the panels directly or by taps. The
 * state text ties the parts together, since open errors, waiting issues and mini-games each change
 * it. One test swaps the frame stepping for a main loop on a fake driver, to count how often the
 * window wakes it.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/UICommonConfirmCancle.h"
#include "foundation/UIList.h"
#include "platform/charts/LineChart.h"
#include "platform/charts/RingChart.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "server/ServerBackgroundRun_InfoPanel.h"
#include "server/ServerBackgroundRun_IssueItem.h"
#include "server/ServerBackgroundRun_RunPanel.h"
#include "server/ServerBackgroundRun_StatePanel.h"
#include "support/FakeDriver.h"
#include "support/ServerFixture.h"

namespace {

class ServerBackgroundRunTest : public ServerFixture {
protected:
    // A started server with no errors, its window open on the desktop.
    void StartRunning(const nlohmann::json& errors = nlohmann::json::array()) {
        // The start lies 600 seconds back and the last solve is now, so no time away is left to
        // turn into new errors.
        Start(kFinishedTutorial, SavedServer(600, 0, errors));
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(Window(), nullptr);
    }
    std::string StateText() { return Window()->statePanel->stateText->Text(); }
    int Count(const std::string& name) {
        int n = 0;
        // Children already marked for destruction are skipped, so a panel that is being replaced
        // does not count twice.
        for (auto& child : Window()->GetNode()->Children())
            if (child->Name() == name && !child->IsDestroyRequested()) ++n;
        return n;
    }
    ServerBackgroundRun_RunPanel* Run() { return Window()->runPanel; }
};

TEST_F(ServerBackgroundRunTest, StabilityFollowsTheErrorScoreInItsThreeColours) {
    StartRunning();
    ServerBackgroundRun_InfoPanel* info = Window()->infoPanel;
    ASSERT_NE(info, nullptr);
    const platform::Color green{0, 255, 0, 255}, yellow{255, 235, 4, 255}, red{255, 0, 0, 255};
    struct Case {
        int score;
        float stability;
        platform::Color color;
    };
    // Stability is 100 less the score, held between 0 and 100: a score of 150 gives 0 and -10
    // gives 100. The cases sit at the colour limits: 75 is already yellow, 40 still is, and 39 is
    // red.
    for (Case c : {Case{0, 100, green}, Case{20, 80, green}, Case{25, 75, yellow}, Case{60, 40, yellow},
                   Case{61, 39, red}, Case{150, 0, red}, Case{-10, 100, green}}) {
        info->UpdateStability(c.score);
        EXPECT_EQ(info->chartStability->value, c.stability) << c.score;
        EXPECT_EQ(info->chartStability->PaletteColor(0), c.color) << c.score;
    }
    // The refresh reads the open errors' score every second while the panel is shown.
    Logic().errorManager.totalErrorScore = 45;
    // One frame more than a second, so that one refresh has surely come: 100 - 45 = 55.
    Frames(61);
    EXPECT_EQ(info->chartStability->value, 55);
}

TEST_F(ServerBackgroundRunTest, TheLoadCurveHasTenPointsFromThirtyToEightyNine) {
    StartRunning();
    const std::vector<float>& load = Window()->infoPanel->chartServerLoad->Data(0);
    ASSERT_EQ(load.size(), 10u);
    for (float v : load) {
        EXPECT_GE(v, 30);
        EXPECT_LE(v, 89);
        // The points are floats but must hold whole numbers.
        EXPECT_EQ(v, float(int(v)));
    }
}

TEST_F(ServerBackgroundRunTest, TheRunTimeReadsHoursMinutesSecondsWithoutWrappingHours) {
    // The fraction is cut off, not rounded: 3725.9 shows 5 seconds. 360000 seconds are 100 hours,
    // which widen the field instead of starting again at zero.
    EXPECT_EQ(ServerBackgroundRun_RunPanel::TimeText(3725.9f), "01:02:05");
    EXPECT_EQ(ServerBackgroundRun_RunPanel::TimeText(360000), "100:00:00");
    EXPECT_EQ(ServerBackgroundRun_RunPanel::TimeText(0), "00:00:00");
}

TEST_F(ServerBackgroundRunTest, NewIssuesComeTwoToSixAtATimeUpToAFullList) {
    StartRunning();
    ServerBackgroundRun_RunPanel* run = Run();
    ASSERT_NE(run, nullptr);
    // A list of 20 still takes another batch, so the longest possible is 20 + 6 = 26. From 21 on,
    // RandIssue adds nothing.
    while (run->IssueCount() <= 20) {
        const int before = run->IssueCount();
        run->RandIssue();
        const int added = run->IssueCount() - before;
        EXPECT_GE(added, 2);
        EXPECT_LE(added, 6);
    }
    EXPECT_LE(run->IssueCount(), 26);
    const int full = run->IssueCount();
    run->RandIssue();
    EXPECT_EQ(run->IssueCount(), full);
    auto* item = dynamic_cast<ServerBackgroundRun_IssueItem*>(run->issueList->items[0].Get());
    ASSERT_NE(item, nullptr);
    // rfind with position 0 tests whether the text starts with "User".
    EXPECT_EQ(item->text->Text().rfind("User", 0), 0u);
}

TEST_F(ServerBackgroundRunTest, HandlingRemovesTheSelectedIssueAndAnEmptyListRestoresTheState) {
    // The saved error stays open during the handling, so that emptying the list has a state other
    // than success to go back to.
    StartRunning({{{"id", 4}, {"x", 0}, {"y", 0}}});
    ServerBackgroundRun_RunPanel* run = Run();
    run->RandIssue();
    const int n = run->IssueCount();
    run->OnHandleIssueBtn();
    EXPECT_EQ(run->IssueCount(), n) << "nothing selected, nothing removed";
    auto item = [&](int i) {
        return dynamic_cast<ServerBackgroundRun_IssueItem*>(run->issueList->items[size_t(i)].Get());
    };
    // Item 1 is selected first so that selecting item 0 has something to deselect.
    item(1)->OnSelect();
    item(0)->OnSelect();
    EXPECT_FALSE(item(1)->isSelect) << "one selected at a time";
    EXPECT_TRUE(item(0)->bg->GetNode()->ActiveSelf());
    // Taken before the handling, because afterwards index 0 names a different issue.
    platform::Ref<ServerBackgroundRun_IssueItem> first = item(0);
    run->OnHandleIssueBtn();
    EXPECT_EQ(run->IssueCount(), n - 1);
    for (int i = 0; i < run->IssueCount(); ++i) EXPECT_NE(item(i), first.Get());
    // Puts the state on user issues by hand; otherwise the change back to error below would prove
    // nothing.
    Window()->statePanel->SetServerState(ServerState::UserIssue);
    while (run->IssueCount() > 0) {
        item(0)->OnSelect();
        run->OnHandleIssueBtn();
    }
    // An error is still open: the state goes back to error.
    EXPECT_EQ(StateText(), ServerBackgroundRun_StatePanel::StateText(ServerState::Error));
    // With the last error closed, pressing the button on a list that is already empty still
    // restores the state, this time to success.
    Logic().errorManager.ErrorControls()[0]->Close();
    Window()->statePanel->SetServerState(ServerState::UserIssue);
    run->OnHandleIssueBtn();
    EXPECT_EQ(StateText(), ServerBackgroundRun_StatePanel::StateText(ServerState::Success));
}

TEST_F(ServerBackgroundRunTest, ABusyServerUpdatesItsUsersMoreOften) {
    StartRunning();
    Window()->SetTab(1);
    UserNumSimulate& users = UserNumSimulate::Instance();
    // With 32 users the next refresh is 1 or 2 seconds off, with 29 it is 2 to 7. Two hundred
    // draws make it all but certain that both ends turn up in the set.
    for (auto [count, lo, hi] : {std::tuple{32, 1, 2}, {29, 2, 7}}) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            users.curUserNum = count;
            // Far beyond the longest wait of 7 seconds, so the next frame refreshes and draws a
            // new wait.
            Run()->refreshUserTime = 100;
            Frames(1);
            seen.insert(Run()->nextRefreshUserSec);
        }
        EXPECT_EQ(*seen.begin(), lo) << count;
        EXPECT_EQ(*seen.rbegin(), hi) << count;
    }
}

TEST_F(ServerBackgroundRunTest, MinimisingForNinetySecondsAddsThemOnRestore) {
    StartRunning();
    // A tap needs a current screen rectangle, so the layout runs before the button's centre is
    // read. It runs again below for the mission bar, which has just appeared.
    engine->Layout();
    platform::Node* minimize = Window()->minimizeBtn;
    ASSERT_TRUE(minimize->ActiveInHierarchy());
    Tap(minimize->ScreenRect().Center());
    EXPECT_FALSE(Window()->GetNode()->ActiveSelf());
    ASSERT_TRUE(Desktop::Instance->serverMissionBar->ActiveSelf());
    const float before = Window()->startedTime;
    // The clock jumps without any frames being stepped, so the 90 seconds can't come from the
    // window's own counting; they have to be added on restore.
    engine->GetClock().Advance(std::chrono::seconds(90));
    engine->Layout();
    Tap(Desktop::Instance->serverMissionBar->ScreenRect().Center());
    EXPECT_TRUE(Window()->GetNode()->ActiveSelf());
    EXPECT_FALSE(Desktop::Instance->serverMissionBar->ActiveSelf());
    EXPECT_NEAR(Window()->startedTime - before, 90, 0.2);
}

// A window's loop that sleeps whenever nothing is due: the run time on screen still turns with each
// second of the saved start, and only while it is on screen does it wake the loop.
TEST_F(ServerBackgroundRunTest, TheShownRunTimeTurnsEverySecondWhileTheLoopSleeps) {
    uint64_t framesIn10s[2] = {};
    for (int tab : {1, 0}) {
        SCOPED_TRACE(tab == 1 ? "run tab" : "info tab");
        // A fresh fixture for each tab, so that both frame counts start from the same state and
        // can be compared.
        TearDown();
        SetUp();
        StartRunning();
        FakeDriver driver(false);
        engine->SetRenderer(&driver.renderer);
        Window()->SetTab(tab);
        platform::MainLoop loop(*engine, driver);
        ASSERT_TRUE(loop.Iterate());
        const double from = driver.now, runFrom = Window()->RunTime();
        EXPECT_NEAR(runFrom, 600, 0.5);
        while (driver.now - from < 11.5) {
            const uint64_t frames = loop.FramesRun();
            ASSERT_TRUE(loop.Iterate());
            // The loop slept on this pass: no frame ran, so the screen had no chance to change and
            // there is nothing to check.
            if (loop.FramesRun() == frames) continue;
            const double runTime = runFrom + (driver.now - from);
            EXPECT_NEAR(Window()->RunTime(), runTime, 1e-3);
            if (tab == 1) {
                // The label must already show the new second on the very frame that woke the loop,
                // so it is compared with the whole seconds of the expected time.
                EXPECT_EQ(Run()->timeText->Text(),
                          ServerBackgroundRun_RunPanel::TimeText(float(int(runTime))))
                    << driver.now - from;
            }
            // The first 1.5 seconds are left out while the start settles. The ten seconds that
            // remain hold ten turns of the second, hence the 10 extra frames expected on the run
            // tab.
            if (driver.now - from > 1.5 && driver.now - from < 11.5) ++framesIn10s[tab];
        }
        // The engine outlives the driver, which ends with this pass, so it must let go of the
        // renderer first.
        engine->SetRenderer(nullptr);
    }
    // Once the start has settled, the shown time costs one frame at each turn of the second and nothing
    // after it, and the user count changes on those frames; the rest is the game's own timed events.
    EXPECT_EQ(framesIn10s[1], framesIn10s[0] + 10);
    EXPECT_LE(framesIn10s[0], 6u) << "the loop hardly sleeps";
}

TEST_F(ServerBackgroundRunTest, CancellingTheShutdownChangesNothingAndConfirmingRemovesEverything) {
    StartRunning({{{"id", 1}, {"x", 0}, {"y", 0}}, {{"id", 2}, {"x", 50}, {"y", 50}}});
    // The file as it was before the dialog; cancelling must leave it exactly equal.
    const nlohmann::json before = File();
    Window()->OnClose();
    Frames(1);
    EXPECT_FALSE(Window()->GetNode()->ActiveSelf());
    UICommonConfirmCancle* dialog = Window()->exitConfirmWindow.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->message->Text(), "Server is going to shut down, please confirm or cancle your action.");
    EXPECT_EQ(dialog->title->Text(), "Server");
    dialog->OnCancle();
    Frames(1);
    EXPECT_TRUE(Window()->GetNode()->ActiveSelf());
    EXPECT_EQ(File(), before);
    ExpectSavedMatchesWindows();
    Window()->OnClose();
    // Closing again opens a new dialog, and this time the answer is to confirm.
    Window()->exitConfirmWindow.Get()->OnConfirm();
    Frames(1);
    EXPECT_FALSE(folder.Exists("data_server.json"));
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(Logic().errorManager.ErrorControls().empty());
    EXPECT_FALSE(ServerRunManager::Instance().IsRunning());
}

TEST_F(ServerBackgroundRunTest, TwoResumesLeaveOnePanelOfEachKind) {
    StartRunning();
    Away(10);
    Away(10);
    EXPECT_EQ(Count("ServerBackgroundRun_InfoPanel"), 1);
    EXPECT_EQ(Count("ServerBackgroundRun_RunPanel"), 1);
    EXPECT_EQ(Count("ServerBackgroundRun_StatePanel"), 1);
}

TEST_F(ServerBackgroundRunTest, AMiniGameDuringTheStartSequenceFinishesItAtOnce) {
    Start();
    Desktop::Instance->OnBtnServer();
    // One second in, the start sequence is still running and its console panel is up.
    Frames(60);
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(Window()->isServerStarting);
    EXPECT_EQ(Count("ServerBackgroundRun_ConsolePanel"), 1);
    // The mini-game cuts the sequence short: the console goes, the info panel comes, the start is
    // saved, and the window is hidden for the game.
    ServerRunManager::Instance().GotoMiniGame();
    Frames(1);
    EXPECT_EQ(Count("ServerBackgroundRun_ConsolePanel"), 0);
    EXPECT_TRUE(Window()->isServerStart);
    EXPECT_EQ(File()["serverStarted"], true);
    EXPECT_EQ(Count("ServerBackgroundRun_InfoPanel"), 1);
    EXPECT_FALSE(Window()->GetNode()->ActiveSelf());
}

TEST_F(ServerBackgroundRunTest, BackFromAMiniGameShowsTheIssueTabEvenWhenMinimisedOrWithErrors) {
    StartRunning({{{"id", 3}, {"x", 0}, {"y", 0}}});
    // Both obstacles at once: the window is minimised and an error is open. The return must still
    // show the window, with user issues winning over the error state.
    Window()->OnMinimize();
    ServerRunManager::Instance().GotoMiniGame();
    ServerRunManager::Instance().BackFromMiniGame();
    Frames(1);
    EXPECT_TRUE(Window()->GetNode()->ActiveSelf());
    EXPECT_FALSE(Desktop::Instance->serverMissionBar->ActiveSelf());
    EXPECT_EQ(StateText(), ServerBackgroundRun_StatePanel::StateText(ServerState::UserIssue));
    EXPECT_TRUE(Run()->GetNode()->ActiveSelf());
    EXPECT_FALSE(Window()->infoPanel->GetNode()->ActiveSelf());
    // The button of the tab being shown is the disabled one, so this also tells which tab is
    // current.
    EXPECT_FALSE(Window()->tabBtns[1]->Interactable());
    EXPECT_TRUE(Window()->tabBtns[0]->Interactable());
    EXPECT_GE(Run()->IssueCount(), 2);
}

TEST_F(ServerBackgroundRunTest, TheTitleButtonsWaitForTheEndOfTheTutorial) {
    // Step 7 is still inside the tutorial, so the window opens without its minimise and close
    // buttons until the mini-game part reports its end.
    Start(R"({"Version": "2.35", "FTUE:Step": 7})", SavedServer(600, 0));
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->minimizeBtn->ActiveSelf());
    EXPECT_FALSE(Window()->closeBtn->ActiveSelf());
    Window()->OnMiniGameFTUEOver();
    EXPECT_TRUE(Window()->minimizeBtn->ActiveSelf());
    EXPECT_TRUE(Window()->closeBtn->ActiveSelf());
}

}  // namespace
