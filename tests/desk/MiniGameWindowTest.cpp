/*
 * Follows a mini-game window from its first frame to its removal and checks that the manager and
 * the window agree on how it ended. A window becomes the current game on its first frame and then
 * leaves by closing itself, by a confirmed question, by the destruction of its node or by a forced
 * exit from the manager. The Switches listener records what the manager announces, while
 * CountingWindow records which of the window's own hooks ran. The two are checked separately
 * because some paths announce an exit without running the window's leaving steps.
 */
#include "desk/MiniGameWindow.h"

#include <string>
#include <vector>

#include "desk/MiniGameManager.h"
#include "foundation/UICommonConfirmCancle.h"
#include "foundation/UIManager.h"
#include "support/EngineFixture.h"

namespace {

// A mini-game window that counts its own steps.
class CountingWindow : public MiniGameWindow {
public:
    EMiniGame Type() const override { return EMiniGame::Mirrapix; }
    int opened = 0, leaving = 0, destroyed = 0;
    // The argument of the latest Leaving call; it means something only when leaving is above zero.
    bool leavingFromOutside = false;

protected:
    void Opened() override { ++opened; }
    void Leaving(bool fromOutside) override {
        ++leaving;
        leavingFromOutside = fromOutside;
    }
    void Destroyed() override { ++destroyed; }
};

// Hears every switch of the manager.
struct Switches : IMiniGameListener {
    std::vector<std::string> heard;
    void OnMiniGameEntered(IMiniGame&) override { heard.push_back("entered"); }
    void OnMiniGameLeft(bool closedFromOutside) override { heard.push_back(closedFromOutside ? "closed" : "left"); }
};

class MiniGameWindowTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Both managers are singletons that outlast a test, so each test starts with new ones
        // before the canvas is handed over and the listener is added.
        MiniGameManager::ResetInstanceForTests();
        UIManager::ResetInstanceForTests();
        canvas = Instantiate("Canvas", R"({"components": [{"type": "Canvas"}]})");
        UIManager::Instance().Init(canvas, "UI/");
        heard = MiniGameManager::Instance().AddListener(&switches);
    }
    void TearDown() override {
        // The listener goes first, so windows destroyed along with the engine are not reported to
        // it. The managers are reset after the engine, because a destroyed window still reports
        // its exit to the mini-game manager.
        heard.Reset();
        EngineFixture::TearDown();
        MiniGameManager::ResetInstanceForTests();
        UIManager::ResetInstanceForTests();
    }
    CountingWindow* Open() {
        node = NewNode("window", canvas);
        CountingWindow* w = node->AddComponent<CountingWindow>();
        // The window enters the manager on its first frame, so without this frame it would not be
        // the current game yet.
        Frames(1);
        return w;
    }
    UICommonConfirmCancle* Question() {
        auto found = canvas->GetComponentsInChildren<UICommonConfirmCancle>();
        for (auto* q : found)
            if (!q->GetNode()->IsDestroyRequested()) return q;
        return nullptr;
    }

    platform::Node* canvas = nullptr;
    // A Ref tests false once its node is destroyed, which is how the tests see that the window is
    // gone; a raw pointer would dangle.
    platform::Ref<platform::Node> node;
    Switches switches;
    platform::Subscription heard;
};

// Whichever way the window goes, the manager hears of it once, and the window and its question are gone.
TEST_F(MiniGameWindowTest, EntersOnceAndLeavesOnceWhateverThePath) {
    struct Case {
        // Chooses the branch in the loop below by its text, so a new row needs a branch with the
        // same words.
        const char* path;
        std::vector<std::string> heard;
        int leaving;  // the game's own exit steps ran
        bool fromOutside;
    };
    // Two rows stand out. A destroyed node is announced as left, but the leaving steps do not run.
    // An Exit called by anyone but the manager runs them as from outside, yet is announced as
    // left, not closed.
    const Case cases[] = {
        {"close", {"entered", "left"}, 1, false},
        {"close twice", {"entered", "left"}, 1, false},
        {"quit confirmed", {"entered", "left"}, 1, false},
        {"node destroyed", {"entered", "left"}, 0, false},
        {"blue screen", {"entered", "closed"}, 1, true},
        {"blue screen with the question open", {"entered", "closed"}, 1, true},
        {"close, then a blue screen", {"entered", "left"}, 1, false},
        {"asked to exit by anyone but the manager", {"entered", "left"}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The listener serves all the rows, so what it heard from the previous one is dropped.
        switches.heard.clear();
        CountingWindow* w = Open();
        EXPECT_EQ(w->opened, 1);
        EXPECT_EQ(MiniGameManager::Instance().Current(), w);
        // A std::string compares by content, where two const char pointers would compare by
        // address.
        const std::string path = c.path;
        if (path == "close") {
            w->Leave();
        } else if (path == "close twice") {
            w->Leave();
            w->Leave();
        } else if (path == "quit confirmed") {
            w->AskToQuit("Title", [w] { w->Leave(); });
            ASSERT_NE(Question(), nullptr);
            // The window is hidden for as long as its question is open.
            EXPECT_FALSE(node->ActiveSelf());
            Question()->OnConfirm();
        } else if (path == "node destroyed") {
            node->Destroy();
        } else if (path == "blue screen") {
            MiniGameManager::Instance().ExitCurrentMiniGame();
        } else if (path == "blue screen with the question open") {
            w->AskToQuit("Title", [w] { w->Leave(); });
            MiniGameManager::Instance().ExitCurrentMiniGame();
        } else if (path == "close, then a blue screen") {
            w->Leave();
            MiniGameManager::Instance().ExitCurrentMiniGame();
        } else if (path == "asked to exit by anyone but the manager") {
            w->Exit();
        }
        // Copied before the frames run, because those frames destroy the window and w must not be
        // read afterwards.
        const int leaving = w->leaving;
        const bool fromOutside = w->leavingFromOutside;
        Frames(2);
        EXPECT_FALSE(node);
        EXPECT_EQ(Question(), nullptr);
        EXPECT_EQ(switches.heard, c.heard);
        EXPECT_EQ(leaving, c.leaving);
        if (c.leaving) {
            EXPECT_EQ(fromOutside, c.fromOutside);
        }
        EXPECT_EQ(MiniGameManager::Instance().Current(), nullptr);
    }
}

TEST_F(MiniGameWindowTest, CancellingTheQuestionShowsTheWindowAndKeepsTheGame) {
    CountingWindow* w = Open();
    int confirms = 0, cancels = 0;
    w->AskToQuit("Title", [&] { ++confirms; }, [&] { ++cancels; });
    w->AskToQuit("Title", [&] { ++confirms; }, [&] { ++cancels; });  // one question at a time
    EXPECT_EQ(canvas->GetComponentsInChildren<UICommonConfirmCancle>().size(), 1u);
    Question()->OnCancle();
    Frames(2);
    EXPECT_EQ(confirms, 0);
    // One answer gives one cancel, so the second request neither opened a question nor queued its
    // callbacks.
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_FALSE(w->AskingToQuit());
    EXPECT_EQ(MiniGameManager::Instance().Current(), w);
    EXPECT_EQ(switches.heard, std::vector<std::string>{"entered"});
}

// A window gone before its first frame never entered, and ends no other mini-game.
TEST_F(MiniGameWindowTest, AWindowClosedBeforeItsFirstFrameLeavesTheCurrentGameAlone) {
    CountingWindow* first = Open();
    platform::Node* second = NewNode("second", canvas);
    CountingWindow* early = second->AddComponent<CountingWindow>();
    // No frame has run since the component was added, so this window never became the current
    // game, and its leaving must not end the first one.
    early->Leave();
    Frames(2);
    EXPECT_EQ(MiniGameManager::Instance().Current(), first);
    EXPECT_EQ(switches.heard, std::vector<std::string>{"entered"});
}

}  // namespace
