/*
 * Exercises the manager that holds the one current mini-game: entering, the two ways out, the
 * ticks, the listeners and the ownership of games. A game leaves either by reporting its own exit
 * with OnCurrentMiniGameExit or by being closed from outside with ExitCurrentMiniGame, and only
 * the second makes the desktop recheck the tutorial. The fixture starts at step 2 with the
 * tutorial note closed, so a reopened note is the visible sign of that recheck. The desktop's
 * buttonEnable flag shows in the same way whether the icons are locked.
 */
#include "desk/MiniGameManager.h"

#include "support/DesktopFixture.h"

namespace {
using Step = FTUEManager::Step;

class MiniGameManagerTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // Step 2 with its note closed: a tutorial check by the desktop would open the note again.
        Launch({{"Version", "2.35"}, {"FTUE:Step", 2}});
        UIManager::Instance().CloseAllManagedUI();
        Frames(1);
    }
    MiniGameManager& games() { return MiniGameManager::Instance(); }
    bool NoteOpen() { return FTUEManager::Instance().CurUI() != nullptr; }
};

TEST_F(MiniGameManagerTest, InGameOnlyBetweenEnterAndEitherExit) {
    EXPECT_FALSE(games().InGame());
    // Entered by plain pointer, a game stays owned by the test and has to outlive its time as the
    // current game; entering with a unique_ptr hands ownership to the manager.
    TestMiniGame game;
    games().EnterGame(&game);
    EXPECT_TRUE(games().InGame());
    EXPECT_EQ(games().Current(), &game);
    games().OnCurrentMiniGameExit();
    EXPECT_FALSE(games().InGame());
    EXPECT_TRUE(desktop->buttonEnable);

    games().EnterGame(&game);
    games().ExitCurrentMiniGame();
    EXPECT_FALSE(games().InGame());
    EXPECT_EQ(games().Current(), nullptr);
}

// Records what it is told; may remove a listener from inside a notification.
struct RecordingListener : IMiniGameListener {
    std::vector<std::string>* log;
    std::string name;
    // When set, this subscription is reset in the middle of the manager's round of entry calls.
    platform::Subscription* removeOnEnter = nullptr;
    RecordingListener(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void OnMiniGameEntered(IMiniGame&) override {
        log->push_back(name + " entered");
        if (removeOnEnter) removeOnEnter->Reset();
    }
    void OnMiniGameLeft(bool closedFromOutside) override {
        log->push_back(name + (closedFromOutside ? " closed" : " left"));
    }
};

TEST_F(MiniGameManagerTest, ListenersHearEveryEntryAndExitInRegistrationOrder) {
    std::vector<std::string> log;
    RecordingListener a(&log, "a"), b(&log, "b");
    platform::Subscription sa = games().AddListener(&a);
    platform::Subscription sb = games().AddListener(&b);
    // Registering a listener twice yields an inactive subscription, and the log below shows that a
    // is still told once per switch.
    EXPECT_FALSE(games().AddListener(&a).Active()) << "once only";
    TestMiniGame game;
    games().EnterGame(&game);
    games().OnCurrentMiniGameExit();
    games().EnterGame(&game);
    games().ExitCurrentMiniGame();
    games().ExitCurrentMiniGame();  // the game's own exit reports first, then the forced exit
    games().ExitCurrentMiniGame();  // no game: nobody is told
    // The first game gives four entries, entered and left for each listener. The second gives six:
    // entered, then left from the game's own exit, then closed from the forced one. A forced exit
    // without a current game adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"a entered", "b entered", "a left", "b left", "a entered",
                                             "b entered", "a left", "b left", "a closed", "b closed"}));
}

TEST_F(MiniGameManagerTest, AListenerRemovedDuringANotificationIsNotToldAgain) {
    std::vector<std::string> log;
    RecordingListener a(&log, "a"), b(&log, "b");
    platform::Subscription sa = games().AddListener(&a);
    platform::Subscription sb = games().AddListener(&b);
    // As a is registered first, it removes b before b has had its turn, so b appears nowhere in
    // the log, not even for the entry under way.
    a.removeOnEnter = &sb;
    TestMiniGame game;
    games().EnterGame(&game);
    games().OnCurrentMiniGameExit();
    EXPECT_EQ(log, (std::vector<std::string>{"a entered", "a left"}));
}

TEST_F(MiniGameManagerTest, TheDesktopLocksItsIconsWhileAGameIsOpen) {
    TestMiniGame game;
    games().EnterGame(&game);
    EXPECT_FALSE(desktop->buttonEnable);
    games().OnCurrentMiniGameExit();
    EXPECT_TRUE(desktop->buttonEnable);
    EXPECT_FALSE(NoteOpen()) << "only a game closed from outside rechecks the tutorial";
}

TEST_F(MiniGameManagerTest, AGameOfTypeNoneIsNotInGame) {
    TestMiniGame none(EMiniGame::None);
    games().EnterGame(&none);
    // Current and InGame answer different questions: a game of type None is held as the current
    // one, yet does not count as being in a game.
    EXPECT_EQ(games().Current(), &none);
    EXPECT_FALSE(games().InGame());
    games().OnCurrentMiniGameExit();
}

TEST_F(MiniGameManagerTest, TheTicksReachOnlyTheCurrentGame) {
    TestMiniGame game;
    // A tick with no game must be harmless. This one and the one after the exit are not counted,
    // which leaves two updates and one fixed update.
    games().OnUpdate();
    games().EnterGame(&game);
    games().OnUpdate();
    games().OnUpdate();
    games().OnFixedUpdate();
    games().OnCurrentMiniGameExit();
    games().OnUpdate();
    EXPECT_EQ(game.updates, 2);
    EXPECT_EQ(game.fixedUpdates, 1);
}

TEST_F(MiniGameManagerTest, AForcedExitClosesTheGameAndRechecksTheTutorial) {
    int exits = 0;
    TestMiniGame game(EMiniGame::BugRush, &exits);
    games().EnterGame(&game);
    EXPECT_FALSE(NoteOpen());
    games().ExitCurrentMiniGame();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(desktop->buttonEnable);
    EXPECT_TRUE(NoteOpen());  // the desktop's tutorial check at step 2
}

TEST_F(MiniGameManagerTest, AForcedExitWithNoGameDoesNothing) {
    // Locked beforehand, so a forced exit that ran its leaving steps without a game would show by
    // unlocking the icons.
    desktop->buttonEnable = false;
    games().ExitCurrentMiniGame();
    EXPECT_FALSE(NoteOpen());
    EXPECT_FALSE(desktop->buttonEnable);
}

// A game that counts its own destruction.
class FreedGame : public TestMiniGame {
public:
    FreedGame(int* freed, EMiniGame type = EMiniGame::BlockPuzzle, int* exits = nullptr)
        : TestMiniGame(type, exits), freed_(freed) {}
    // The counter lives outside the object, so it can still be read once the game is gone.
    ~FreedGame() override { ++*freed_; }

private:
    int* freed_;
};

TEST_F(MiniGameManagerTest, AnOwnedGameOutlivesItsOwnExit) {
    int exits = 0, freed = 0;
    auto owned = std::make_unique<FreedGame>(&freed, EMiniGame::BugRush, &exits);
    // Kept for the comparisons below, because the unique_ptr is empty after the move.
    TestMiniGame* game = owned.get();
    games().EnterGame(std::move(owned));
    EXPECT_EQ(games().Current(), game);
    // Its exit calls back into the manager; the object must stay valid until its code has returned.
    games().ExitCurrentMiniGame();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(freed, 0) << "freed while its own exit was still running";
    EXPECT_FALSE(games().InGame());
    EXPECT_EQ(games().Current(), nullptr);
    Frames(1);
    games().OnUpdate();
    EXPECT_EQ(freed, 1) << "an exited game is freed on the next tick";

    // A second owned game replaces the first: the first is freed, the second is current and ticked.
    int firstFreed = 0, secondFreed = 0;
    games().EnterGame(std::make_unique<FreedGame>(&firstFreed));
    auto second = std::make_unique<FreedGame>(&secondFreed);
    TestMiniGame* secondGame = second.get();
    // Entered without leaving the first game. The next OnUpdate has to leave the first one freed
    // and also tick the second, hence its single update.
    games().EnterGame(std::move(second));
    games().OnUpdate();
    EXPECT_EQ(firstFreed, 1);
    EXPECT_EQ(secondFreed, 0);
    EXPECT_EQ(games().Current(), secondGame);
    EXPECT_TRUE(games().InGame());
    EXPECT_EQ(secondGame->updates, 1);
    EXPECT_FALSE(desktop->buttonEnable);
    games().OnCurrentMiniGameExit();
    EXPECT_FALSE(games().InGame());
    EXPECT_TRUE(desktop->buttonEnable);
    games().OnUpdate();
    EXPECT_EQ(secondFreed, 1);
    // Still 1: the replaced game is not freed a second time along with the second.
    EXPECT_EQ(firstFreed, 1);
}

}  // namespace
