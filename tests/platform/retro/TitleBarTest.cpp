#include <gtest/gtest.h>

#include "platform/retro/TitleBar.h"
#include "platform/ui/Button.h"
#include "tests/support/EngineFixture.h"

namespace {

class WindowProbe : public platform::Component {
public:
    void OnOk() { ++clicks; }
    int clicks = 0;
};
REGISTER_COMPONENT(WindowProbe, WindowProbe) {
    type.Handler("OnOk", &WindowProbe::OnOk);
}

using T = platform::PointerEvent::Type;

// A 1000 x 600 desk at the top-left of the screen holding two 200 x 100 windows: "back" at (50, 50) and
// "win" at (100, 100), each with a 20 high title bar; "win" has an OK button at (10, 40) inside it.
class TitleBarTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = Instantiate(
            "Desk", R"({"components": [{"type": "Canvas", "scaleWithScreen": false}, {"type": "WindowProbe"}],
          "children": [{"name": "desk", "rect": {"preset": "top-left", "size": [1000, 600]}, "children": [
            {"name": "back", "rect": {"preset": "top-left", "pos": [50, 50], "size": [200, 100]},
             "components": [{"type": "Bevel", "style": "window"}],
             "children": [{"name": "titleBar", "rect": {"preset": "top-stretch", "size": [0, 20]},
                           "components": [{"type": "TitleBar"}]}]},
            {"name": "win", "rect": {"preset": "top-left", "pos": [100, 100], "size": [200, 100]},
             "components": [{"type": "Bevel", "style": "window"}],
             "children": [
               {"name": "titleBar", "rect": {"preset": "top-stretch", "size": [0, 20]}, "components": [{"type": "TitleBar"}]},
               {"name": "OnOk", "rect": {"preset": "top-left", "pos": [10, 40], "size": [50, 20]},
                "components": [{"type": "Button", "onClick": "WindowProbe.OnOk"}]}]}]}]})");
        ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors.front());
        Frames();
        engine->Layout();
    }
    void Push(T type, platform::Vec2 p, int finger = 0) {
        engine->Input().Push({type, p, finger, true});
        Frames();
    }
    platform::Vec2 Pos(const char* window) {
        engine->Layout();
        const platform::Rect& r = root->Find(std::string("desk/") + window)->ScreenRect();
        return {r.x, r.y};
    }
    int Clicks() { return root->GetComponent<WindowProbe>()->clicks; }
    platform::Node* root = nullptr;
};

TEST_F(TitleBarTest, DragMovesTheWindowAndBringsItToTheFront) {
    Push(T::Down, {160, 110});  // the back window's bar is covered here: the front one takes it
    Push(T::Move, {190, 150});
    Push(T::Up, {190, 150});
    EXPECT_EQ(Pos("win"), (platform::Vec2{130, 140}));
    Push(T::Down, {60, 55});
    Push(T::Up, {60, 55});
    EXPECT_EQ(root->Find("desk/back")->SiblingIndex(), 1);
    EXPECT_TRUE(root->Find("desk/back/titleBar")->GetComponent<platform::TitleBar>()->WindowIsFront());
    EXPECT_FALSE(root->Find("desk/win/titleBar")->GetComponent<platform::TitleBar>()->WindowIsFront());
}

TEST_F(TitleBarTest, WindowStaysInsideItsParent) {
    struct Case {
        platform::Vec2 to;
        platform::Vec2 want;
    };
    // The bar is grabbed at (10, 10) of the window each time.
    for (Case c : {Case{{5000, 5000}, {800, 500}}, Case{{-300, 40}, {0, 30}}, Case{{500, -900}, {490, 0}},
                   Case{{510, 310}, {500, 300}}}) {
        platform::Vec2 p = Pos("win");
        Push(T::Down, {p.x + 10, p.y + 10});
        Push(T::Move, c.to);
        Push(T::Up, c.to);
        EXPECT_EQ(Pos("win"), c.want) << "to " << c.to.x << ", " << c.to.y;
    }
}

TEST_F(TitleBarTest, ClampedWindowWaitsForTheFingerToComeBack) {
    Push(T::Down, {110, 110});
    Push(T::Move, {-500, 110});  // off the screen: the window stops at the left edge
    EXPECT_EQ(Pos("win").x, 0);
    Push(T::Move, {50, 110});  // still left of where the grab started from the edge
    EXPECT_EQ(Pos("win").x, 40);
    Push(T::Up, {50, 110});
}

TEST_F(TitleBarTest, SecondFingerDuringADragIsIgnored) {
    Push(T::Down, {110, 110}, 0);
    Push(T::Move, {130, 110}, 0);
    Push(T::Down, {600, 500}, 1);
    Push(T::Move, {900, 550}, 1);
    Push(T::Up, {900, 550}, 1);
    EXPECT_EQ(Pos("win"), (platform::Vec2{120, 100}));
    Push(T::Move, {150, 110}, 0);
    Push(T::Up, {150, 110}, 0);
    EXPECT_EQ(Pos("win"), (platform::Vec2{140, 100}));
    // Nothing is stuck: the next tap on the window's button clicks.
    Tap({160, 150});
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(TitleBarTest, CancelledOrLostTouchesLeaveNothingStuck) {
    // A drag cancelled by the system, then moves of the same finger: the window no longer follows.
    Push(T::Down, {110, 110});
    Push(T::Move, {120, 110});
    Push(T::Cancel, {120, 110});
    Push(T::Move, {400, 400});
    EXPECT_EQ(Pos("win"), (platform::Vec2{110, 100}));
    // Touches outside every window, and lifts of fingers that never went down, do nothing.
    Push(T::Up, {700, 500});
    Tap({-10, -10});
    Tap({5000, 5000});
    Push(T::Move, {10, 10}, 3);
    // A press on the button that is dragged off the screen and lifted there does not click.
    Push(T::Down, {135, 150});
    Push(T::Move, {-100, 2000});
    Push(T::Up, {-100, 2000});
    EXPECT_EQ(Clicks(), 0);
    // The window is hidden during a drag: the drag ends, and shown again it does not move on its own.
    Push(T::Down, {115, 110});
    root->Find("desk/win")->SetActive(false);
    Push(T::Move, {300, 300});
    Push(T::Up, {300, 300});
    root->Find("desk/win")->SetActive(true);
    Push(T::Move, {350, 350});
    Tap({140, 150});
    EXPECT_EQ(Pos("win"), (platform::Vec2{110, 100}));
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(TitleBarTest, TurnedScreenBringsAWindowBackInside) {
    // The desk follows the screen; a screen half as wide leaves the window at x 100 + 200 = 300 inside,
    // one 250 wide does not. A window hidden while the screen turns comes back inside when it shows again.
    for (bool hiddenDuringTheTurn : {false, true}) {
        SCOPED_TRACE(hiddenDuringTheTurn ? "hidden during the turn" : "shown");
        TearDown();
        SetUp();
        root->Find("desk")->EditLayout() = platform::RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};
        Frames();
        engine->Layout();
        Frames();
        platform::Node* win = root->Find("desk/win");
        if (hiddenDuringTheTurn) win->SetActive(false);
        engine->SetScreen({250, 720});
        engine->Layout();
        Frames();
        win->SetActive(true);
        Frames();
        EXPECT_EQ(Pos("win"), (platform::Vec2{50, 100}));
    }
}

TEST_F(TitleBarTest, SmallAreasMaximiseTheWindowOrShrinkItToFit) {
    // The desk follows the screen. "win" is maximised below 600 x 400, "back" never is: it is only made as
    // large as the desk when that is smaller than the window.
    root->Find("desk")->EditLayout() = platform::RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};
    root->Find("desk/win/titleBar")->GetComponent<platform::TitleBar>()->maximiseBelow = {600, 400};
    struct Case {
        platform::Vec2 screen;
        platform::Rect win, back;
    };
    for (Case c : {Case{{500, 720}, {0, 0, 500, 720}, {50, 50, 200, 100}},
                   Case{{1280, 720}, {100, 100, 200, 100}, {50, 50, 200, 100}},
                   Case{{1280, 300}, {0, 0, 1280, 300}, {50, 50, 200, 100}},
                   Case{{150, 80}, {0, 0, 150, 80}, {0, 0, 150, 80}},
                   // Pushed to the corner by the small screen, "back" stays there at its own size.
                   Case{{1000, 600}, {100, 100, 200, 100}, {0, 0, 200, 100}}}) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
        engine->SetScreen(c.screen);
        engine->Layout();
        Frames();
        engine->Layout();
        EXPECT_EQ(root->Find("desk/win")->ScreenRect(), c.win);
        EXPECT_EQ(root->Find("desk/back")->ScreenRect(), c.back);
    }
    // A maximised window stays where it is under a dragging finger.
    engine->SetScreen({500, 300});
    engine->Layout();
    Frames();
    Push(T::Down, {100, 10});
    Push(T::Move, {200, 100});
    Push(T::Up, {200, 100});
    EXPECT_EQ(Pos("win"), (platform::Vec2{0, 0}));
}

TEST_F(TitleBarTest, AWindowThatScalesToFitIsDrawnSmallerWhole) {
    root->Find("desk")->EditLayout() = platform::RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};
    root->Find("desk/back/titleBar")->GetComponent<platform::TitleBar>()->scaleToFit = true;
    engine->SetScreen({150, 80});
    engine->Layout();
    Frames();
    engine->Layout();
    // 200 x 100 in a desk of 150 x 80: three quarters of its size, its own layout inside unchanged.
    EXPECT_EQ(root->Find("desk/back")->ScreenRect(), (platform::Rect{0, 5, 150, 75}));
    EXPECT_EQ(root->Find("desk/back/titleBar")->ScreenRect().h, 15);
    engine->SetScreen({1280, 720});
    engine->Layout();
    Frames();
    engine->Layout();
    EXPECT_EQ(root->Find("desk/back")->ScreenRect().w, 200);
}

}  // namespace
