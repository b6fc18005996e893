/*
 * Drives an error manager on a started server fixture and checks its score keeping, kind lookup
 * and window list. An error record is created first, then applied to the running total, and then
 * shown as a window that the manager lists. Removing one window takes its score back off the
 * total, while destroying them all leaves the total for Reset to clear.
 */
#include <gtest/gtest.h>

#include "desk/DesktopPanel.h"
#include "errors/ErrorControl.h"
#include "errors/IErrorControlRemoveListener.h"
#include "support/ServerFixture.h"

namespace {

class ServerErrorManagerTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        Start();
    }
    // The test framework builds a new fixture for each test, so no score or loaded kind carries
    // over.
    ServerErrorManager manager;
};

TEST_F(ServerErrorManagerTest, TheCrashRuleIsStrictlyAboveTheThreshold) {
    // Kind 3 scores 5.
    ConfigGlobal::Instance->blueScreenScore = 10;
    RTErrorData e = manager.CreateErrorData(3);
    ASSERT_EQ(e.errorScore, 5);
    EXPECT_FALSE(manager.ApplyErrorDataCheckBlueScreen(e));
    EXPECT_FALSE(manager.ApplyErrorDataCheckBlueScreen(e)) << "10 is still safe";
    EXPECT_FALSE(manager.IsBlueScreen());
    // Two errors make 5 + 5 = 10, which equals the limit and passes; the third makes 15 and
    // crosses it.
    EXPECT_TRUE(manager.ApplyErrorDataCheckBlueScreen(e));
    EXPECT_EQ(manager.totalErrorScore, 15) << "the score stays added";
    EXPECT_TRUE(manager.IsBlueScreen());
}

TEST_F(ServerErrorManagerTest, EachKindIsLoadedOnceAndAMissingOneIsRemembered) {
    manager.GetConfigErrorData(3);
    manager.GetConfigErrorData(3);
    EXPECT_EQ(manager.LoadedKindCount(), 1u);
    EXPECT_FALSE(manager.GetConfigErrorData(0).has_value());
    EXPECT_FALSE(manager.GetConfigErrorData(0).has_value());
    // The failed lookup of kind 0 is stored as well, so the count rises from 1 to 2 and the repeat
    // adds nothing.
    EXPECT_EQ(manager.LoadedKindCount(), 2u);
    EXPECT_EQ(manager.CreateErrorData(0).errorScore, 0);
}

TEST_F(ServerErrorManagerTest, RandomKindsCoverOneToTotalErrors) {
    // The two extra slots, index 0 and the last one, catch an id that is one too low or one too
    // high.
    std::vector<int> seen(size_t(ConfigGlobal::Instance->totalErrors) + 2, 0);
    for (int i = 0; i < 800; ++i) ++seen[size_t(manager.CreateRandErrorData().id)];
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen.back(), 0);
    // An even draw gives about 800 / totalErrors hits for each kind, so this floor of 50 only
    // suits fewer than 16 kinds.
    for (int id = 1; id <= ConfigGlobal::Instance->totalErrors; ++id) EXPECT_GT(seen[size_t(id)], 50) << id;
}

TEST_F(ServerErrorManagerTest, SavedErrorsTakeTheScoreTheirKindHasNow) {
    ErrorSaveData saved;
    saved.id = 6;
    saved.x = 12.5f;
    saved.y = -3;
    RTErrorData e = manager.ErrorSaveDataToRuntimeData(saved);
    EXPECT_EQ(e.id, 6);
    EXPECT_EQ(e.errorScore, 30);
    EXPECT_EQ(e.x, 12.5f);
    EXPECT_EQ(e.y, -3.f);
}

struct CountingListener : IErrorControlRemoveListener {
    void RemoveError(ErrorControl*) override { ++removed; }
    int removed = 0;
};

TEST_F(ServerErrorManagerTest, WindowsAreListedInOrderAndDestroyingThemLeavesTheTotal) {
    CountingListener listener;
    for (int id = 1; id <= ConfigGlobal::Instance->totalErrors; ++id) {
        RTErrorData e = manager.CreateErrorData(id);
        manager.ApplyErrorDataCheckBlueScreen(e);
        ErrorControl* window = manager.LoadErrorWindow(e, &listener);
        ASSERT_NE(window, nullptr) << id;
        EXPECT_EQ(window->score, e.errorScore);
        EXPECT_EQ(window->GetNode()->Parent(), DesktopPanel::Instance->GetNode());
        // Checked inside the loop because each window is the last child only until the next one is
        // added.
        EXPECT_EQ(window->GetNode()->SiblingIndex(), int(window->GetNode()->Parent()->ChildCount()) - 1);
    }
    EXPECT_EQ(manager.ErrorControls().size(), size_t(ConfigGlobal::Instance->totalErrors));
    EXPECT_EQ(manager.LoadErrorWindow(manager.CreateErrorData(99), &listener), nullptr);
    const int total = manager.totalErrorScore;
    manager.DestroyErrors();
    EXPECT_FALSE(manager.hasError());
    EXPECT_EQ(manager.totalErrorScore, total);
    EXPECT_EQ(listener.removed, 0) << "a manager's destruction tells nobody";
    manager.Reset();
    EXPECT_EQ(manager.totalErrorScore, 0);
}

TEST_F(ServerErrorManagerTest, AnAnsweredWindowLeavesTheListAndTakesItsScore) {
    CountingListener listener;
    RTErrorData e = manager.CreateErrorData(2);
    manager.ApplyErrorDataCheckBlueScreen(e);
    ErrorControl* window = manager.LoadErrorWindow(e, &listener);
    ASSERT_NE(window, nullptr);
    window->Close();
    window->Close();
    EXPECT_EQ(listener.removed, 1) << "a second close does nothing";
    // CountingListener only counts, so the test itself hands the closed window to the manager,
    // which drops it and subtracts its score.
    manager.RemoveError(window);
    EXPECT_FALSE(manager.hasError());
    EXPECT_EQ(manager.totalErrorScore, 0);
}

}  // namespace
