/*
 * Checks the timed reboot screen and what a return from the background does to a saved server. The
 * reboot stays on the desktop panel for three seconds, then runs its callback, goes away and
 * offers the start-server hint if no server runs. The second fixture uses the saved lastSolveDate
 * as its mark: it moves only when the server has been brought up to date.
 */
#include <gtest/gtest.h>

#include "desk/DesktopPanel.h"
#include "desk/Reboot.h"
#include "support/ServerFixture.h"

namespace {

class RebootTest : public ServerFixture {};

TEST_F(RebootTest, TheCallbackRunsAfterThreeSecondsThenTheDesktopOffersAServer) {
    Start();
    // Any hint from start-up is removed, so the one found at the end can only come from the
    // reboot.
    HintManager::Instance().DestroyAll();
    int calls = 0;
    ASSERT_NE(Reboot::ShowWithFinishCB([&calls] { ++calls; }), nullptr);
    platform::Node* panel = DesktopPanel::Instance->GetNode();
    // 175 frames are about 2.9 s, just short of the end; the ten after them make 185, about 3.1 s.
    Frames(60 * 3 - 5);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(panel->FindChild("Reboot"), nullptr);
    Frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(panel->FindChild("Reboot"), nullptr);
    EXPECT_NE(HintManager::Instance().Find("StartServer"), nullptr);
}

TEST_F(RebootTest, ItOffersNoServerWhileOneRuns) {
    Start(kFinishedTutorial, SavedServer(100, 0));
    ASSERT_TRUE(ServerRunManager::Instance().IsRunning());
    // An empty callback is allowed; the reboot still runs to its end.
    Reboot::ShowWithFinishCB(nullptr);
    Frames(60 * 3 + 5);
    EXPECT_EQ(HintManager::Instance().Find("StartServer"), nullptr);
}

// The server is brought up to date on a return from the background only outside a mini-game.
class GamePauseTest : public ServerFixture {};

struct StandInGame : IMiniGame {
    EMiniGame Type() const override { return EMiniGame::MineSweeper; }
    void OnUpdate() override {}
    void OnFixedUpdate() override {}
    void Exit() override {}
};

TEST_F(GamePauseTest, AReturnDuringAMiniGameLeavesTheServerAlone) {
    Start(kFinishedTutorial, SavedServer(100, 0));
    const std::string solved = File()["lastSolveDate"];
    StandInGame game;
    MiniGameManager::Instance().EnterGame(&game);
    // The server's window is hidden while a mini-game is open and is back one frame after the
    // exit.
    EXPECT_FALSE(Window()->GetNode()->ActiveSelf());
    Away(5000);
    EXPECT_EQ(File()["lastSolveDate"], solved);
    MiniGameManager::Instance().OnCurrentMiniGameExit();
    Frames(1);
    EXPECT_TRUE(Window()->GetNode()->ActiveSelf());
    EXPECT_EQ(File()["lastSolveDate"], solved) << "leaving the mini-game accounts for nothing yet";
    // The first return outside the mini-game is the one that brings the date up to the present.
    Away(1);
    EXPECT_EQ(File()["lastSolveDate"], Now());
}

}  // namespace
