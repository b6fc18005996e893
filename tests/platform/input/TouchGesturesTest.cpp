/*
 * Feeds pointer events in pixels through the engine's input and checks the gestures that come out.
 * The fixture subscribes to the three phases and stores each gesture in `events`, which most tests
 * compare as a string such as "DSU". Touches on world objects are watched separately, by a
 * TouchProbe beside a collider, and need a camera to place the finger in the world. Expected
 * positions are measured from the bottom left of a 1280x720 screen, so their y is 720 minus the
 * pixel y. The last tests cover presses whose release is lost or replaced by a cancel.
 */
#include "platform/input/TouchGestures.h"

#include "platform/input/BoxCollider2D.h"
#include "platform/input/Camera.h"
#include "platform/input/IObjectTouchHandler.h"
#include "platform/ui/Button.h"
#include "tests/support/EngineFixture.h"

using namespace platform;
using Phase = TouchGesture::Phase;
using Dir = TouchGesture::Direction;

namespace {

// Records the touches on its object.
class TouchProbe : public Component, public IObjectTouchHandler {
public:
    // Entries stay in order of arrival, so a test can check both what reached the object and how
    // often.
    std::vector<std::string> log;
    void OnObjectTouchDown(const TouchGesture&) override { log.push_back("down"); }
    void OnObjectTouchUp(const TouchGesture& g, bool over) override {
        log.push_back(std::string(over ? "up-over" : "up-away") + (g.cancelled ? "-cancelled" : ""));
    }
};

class TouchGesturesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Subscribed before the test body runs, so these handlers come ahead of those a test adds
        // itself.
        for (Phase p : {Phase::Down, Phase::Swipe, Phase::Up})
            subscriptions.push_back(
                engine->Gestures().Subscribe(p, [this](const TouchGesture& g) { events.push_back(g); }));
    }
    // Runs Frames() after queuing the event, so a check that follows sees its effect. Two calls
    // therefore never share a frame's worth of input.
    void Push(PointerEvent::Type t, Vec2 pixel, int finger = 0) {
        engine->Input().Push({t, pixel, finger, true});
        Frames();
    }
    void Down(Vec2 p, int finger = 0) { Push(PointerEvent::Type::Down, p, finger); }
    void Move(Vec2 p, int finger = 0) { Push(PointerEvent::Type::Move, p, finger); }
    void Up(Vec2 p, int finger = 0) { Push(PointerEvent::Type::Up, p, finger); }
    std::string Phases() const {
        std::string s;
        // Anything that is neither Down nor Swipe counts as U, which is enough because SetUp
        // subscribes to just these three phases.
        for (auto& e : events) s += e.phase == Phase::Down ? 'D' : e.phase == Phase::Swipe ? 'S' : 'U';
        return s;
    }
    // A camera that shows one world unit per pixel, world (0, 0) at the screen centre.
    Camera* PixelCamera() {
        Camera* cam = NewNode("cam")->AddComponent<Camera>();
        // Half of the 720 pixel height, so 720 pixels show 720 units. Pixel (700, 360) is then
        // world (60, 0).
        cam->orthographicSize = 360;
        return cam;
    }
    TouchProbe* Object(const std::string& name, Vec3 at, Vec2 size, Node* parent = nullptr) {
        Node* n = NewNode(name, parent);
        n->SetLocalPosition(at);
        // The collider gives the object its area and the probe on the same node receives the
        // touches.
        n->AddComponent<BoxCollider2D>()->size = size;
        return n->AddComponent<TouchProbe>();
    }
    std::vector<TouchGesture> events;
    // Declared after `events` so that it is destroyed first: the handlers write into `events`.
    // Clearing it ends the subscriptions.
    std::vector<platform::Subscription> subscriptions;
};

TEST_F(TouchGesturesTest, TapIsDownThenUpWithBottomLeftScreenPositions) {
    // The finger travels (4, 3), which is 5 pixels, and the release at the same place must not
    // turn it into a swipe either.
    Down({100, 20});
    Move({104, 23});  // under the threshold: no swipe
    Up({104, 23});
    ASSERT_EQ(Phases(), "DU");
    EXPECT_EQ(events[0].position, (Vec2{100, 700}));  // 720 - 20: y grows upwards
    EXPECT_FALSE(events[1].isSwipe);
    EXPECT_EQ(events[1].direction, Dir::None);
    EXPECT_EQ(events[1].position, (Vec2{104, 697}));
    EXPECT_FALSE(engine->Gestures().Tracking());
}

struct SwipeCase {
    Vec2 to;  // pixels, from (640, 360)
    Dir direction;
};
// Reuses the recording fixture and adds the target point and expected direction as a parameter.
class SwipeDirection : public TouchGesturesTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeDirection, MovesPastTheThresholdAreSwipesInTheDominantDirection) {
    Down({640, 360});
    // Moves in four equal steps instead of one jump. For the target (740, 370) each step is (25,
    // 2.5), and x wins with 100 pixels against 10.
    for (int i = 1; i <= 4; ++i) {
        Vec2 t = GetParam().to;
        Move({640 + (t.x - 640) * i / 4, 360 + (t.y - 360) * i / 4});
    }
    Up(GetParam().to);
    // Stops the test here if events are missing, since the lines below index into the list. The
    // exact number of swipes is left open.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().phase, Phase::Down);
    EXPECT_EQ(events[1].phase, Phase::Swipe);
    EXPECT_EQ(events.back().phase, Phase::Up);
    EXPECT_TRUE(events.back().isSwipe);
    EXPECT_EQ(events.back().direction, GetParam().direction);
}

INSTANTIATE_TEST_SUITE_P(Directions, SwipeDirection,
                         ::testing::Values(SwipeCase{{740, 370}, Dir::Right},
                                           SwipeCase{{540, 350}, Dir::Left},
                                           SwipeCase{{650, 200}, Dir::Up},  // pixel y up the screen
                                           SwipeCase{{630, 500}, Dir::Down}));

TEST_F(TouchGesturesTest, EveryMoveOfASwipeIsReportedWithItsDelta) {
    Down({100, 100});
    // The first swipe's delta covers the whole way from the press, 115 - 100 = 15, so the distance
    // spent reaching the threshold is not lost.
    Move({115, 100});  // 15 px: a swipe now
    Move({116, 100});  // small moves of a swipe still count
    // A move that goes nowhere is reported as well, which gives the third S.
    Move({116, 100});
    Up({120, 100});
    ASSERT_EQ(Phases(), "DSSSU");
    EXPECT_EQ(events[1].deltaPosition, (Vec2{15, 0}));
    EXPECT_EQ(events[2].deltaPosition, (Vec2{1, 0}));
    EXPECT_EQ(events[4].startPosition, (Vec2{100, 620}));
}

TEST_F(TouchGesturesTest, UnsubscribedHandlersHearNothing) {
    subscriptions.clear();
    Down({10, 10});
    Up({10, 10});
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchGesturesTest, AHandlerMayUnsubscribeItselfDuringAnEvent) {
    int count = 0;
    // Declared before the handler is made, because the handler resets it by reference while it is
    // itself being called. The second press then shows that it is gone.
    platform::Subscription self;
    self = engine->Gestures().Subscribe(Phase::Down, [&](const TouchGesture&) {
        ++count;
        self.Reset();
    });
    Down({10, 10});
    Up({10, 10});
    Down({10, 10});
    Up({10, 10});
    EXPECT_EQ(count, 1);
}

// A handler removed by an earlier handler of the same event hears nothing more, that event included; one
// added during an event hears from the next.
TEST_F(TouchGesturesTest, HandlersRemovedDuringAnEventAreSkippedAndAddedOnesWaitForTheNext) {
    int removedHeard = 0, addedHeard = 0;
    bool first = true;
    platform::Subscription removed, added;
    // Subscribed before `removed`, so it runs first in the same event and can take the later
    // handler out before its turn.
    platform::Subscription remover = engine->Gestures().Subscribe(Phase::Down, [&](const TouchGesture&) {
        // Only the first press changes the handlers. Without this the second press would replace
        // `added`, and its count would no longer show that it hears the next event.
        if (!first) return;
        first = false;
        removed.Reset();
        added = engine->Gestures().Subscribe(Phase::Down, [&](const TouchGesture&) { ++addedHeard; });
    });
    removed = engine->Gestures().Subscribe(Phase::Down, [&](const TouchGesture&) { ++removedHeard; });
    Down({10, 10});
    Up({10, 10});
    EXPECT_EQ(removedHeard, 0);
    EXPECT_EQ(addedHeard, 0);
    Down({10, 10});
    Up({10, 10});
    EXPECT_EQ(removedHeard, 0);
    EXPECT_EQ(addedHeard, 1);
}

TEST_F(TouchGesturesTest, APressTakenByAButtonIsNoGesture) {
    Instantiate(
        "Ui",
        R"({"children": [{"name": "Canvas", "components": [{"type": "Canvas", "scaleWithScreen": false}],
        "children": [{"name": "btn", "rect": {"preset": "top-left", "pos": [0, 0], "size": [100, 100]},
                      "components": [{"type": "Image"}, {"type": "Button"}]},
                     {"name": "pic", "rect": {"preset": "top-left", "pos": [200, 0], "size": [100, 100]},
                      "components": [{"type": "Image"}]}]}]})");
    Frames();
    Down({50, 50});
    // Moves 40 pixels, far enough for a swipe elsewhere, so the empty result shows that the button
    // keeps the whole press and not just its start.
    Move({90, 50});
    Up({90, 50});
    EXPECT_EQ(Phases(), "");
    Down({250, 50});  // a plain picture takes no press
    Up({250, 50});
    EXPECT_EQ(Phases(), "DU");
}

TEST_F(TouchGesturesTest, ASecondFingerDuringADragIsIgnored) {
    Down({100, 100}, 1);
    Move({150, 100}, 1);
    // Finger 1 still holds the gesture, so the down, move and up of finger 2 add nothing. The
    // release of finger 2 must not end the gesture either, or the second S would be missing.
    Down({400, 400}, 2);
    Move({420, 400}, 2);
    Up({420, 400}, 2);
    Move({160, 100}, 1);
    Up({160, 100}, 1);
    ASSERT_EQ(Phases(), "DSSU");
    EXPECT_EQ(events.back().position, (Vec2{160, 620}));
    Down({5, 5}, 2);  // afterwards a new finger works
    Up({5, 5}, 2);
    EXPECT_EQ(Phases(), "DSSUDU");
}

TEST_F(TouchGesturesTest, TouchesOutsideTheScreenStartNothingAndDragsAreKeptInside) {
    Down({-10, 50});
    // Coming onto the screen later does not start a gesture: the press itself has to be inside.
    Move({100, 50});
    Up({100, 50});
    // Columns run from 0 to 1279, so 1280 is the first one outside.
    Down({1280, 10});
    Up({1280, 10});
    EXPECT_EQ(Phases(), "");
    Down({100, 100});
    Move({-500, 100});
    Move({100, 2000});
    // Positions are held to 0 .. 1279 and 0 .. 719. Here x 3000 becomes 1279, and y is 720 + 40 =
    // 760, which becomes 719.
    Up({3000, -40});
    ASSERT_EQ(Phases(), "DSSU");
    EXPECT_EQ(events[1].position, (Vec2{0, 620}));
    EXPECT_EQ(events[2].position, (Vec2{100, 0}));
    EXPECT_EQ(events[3].position, (Vec2{1279, 719}));
    EXPECT_FALSE(engine->Gestures().Tracking());
}

TEST_F(TouchGesturesTest, ACancelledTouchEndsWhereTheFingerWasLastSeen) {
    Down({100, 100});
    Move({130, 100});
    // The event's own position is a filler. Had it been used, the last position would be far from
    // (130, 620), where the move left the finger.
    Push(PointerEvent::Type::Cancel, {0, 0});
    ASSERT_EQ(Phases(), "DSU");
    EXPECT_TRUE(events.back().cancelled);
    EXPECT_EQ(events.back().position, (Vec2{130, 620}));
    Down({10, 10});  // nothing is stuck
    EXPECT_EQ(Phases(), "DSUD");
}

TEST_F(TouchGesturesTest, ObjectTouchGoesToTheFrontMostColliderOnce) {
    PixelCamera();
    TouchProbe* back = Object("back", {0, 0, 0}, {200, 200});
    TouchProbe* front = Object("front", {0, 0, -5}, {50, 50});
    Tap({640, 360});  // world (0, 0)
    EXPECT_EQ(front->log, (std::vector<std::string>{"down", "up-over"}));
    EXPECT_TRUE(back->log.empty());
    // World x is 60 here, outside the front box (-25 .. 25) but inside the back one (-100 .. 100).
    Tap({640 + 60, 360});  // only the back one there
    EXPECT_EQ(back->log, (std::vector<std::string>{"down", "up-over"}));
    EXPECT_EQ(front->log.size(), 2u);
    ASSERT_EQ(Phases(), "DUDU");
    EXPECT_TRUE(events[0].overObject);
}

TEST_F(TouchGesturesTest, ReleasingAwayFromTheObjectOrCancellingIsNoTap) {
    PixelCamera();
    TouchProbe* card = Object("card", {0, 0, 0}, {50, 50});
    Down({640, 360});
    // World x 100 is well off the card's -25 .. 25. The card still gets the release, with `over`
    // false, as the object that took the press.
    Move({640 + 100, 360});
    Up({640 + 100, 360});
    Down({640, 360});
    // The finger has not left the card, yet a cancel reports `over` as false, so a handler that
    // acts on `over` alone does not take it for a tap.
    Push(PointerEvent::Type::Cancel, {0, 0});
    EXPECT_EQ(card->log, (std::vector<std::string>{"down", "up-away", "down", "up-away-cancelled"}));
}

TEST_F(TouchGesturesTest, UiInFrontOfAnObjectKeepsThePressObjectsInsideAWindowGetIt) {
    PixelCamera();
    Node* ui = Instantiate(
        "Ui",
        R"({"children": [{"name": "Canvas", "components": [{"type": "Canvas", "scaleWithScreen": false}],
        "children": [{"name": "window", "rect": {"preset": "center", "size": [400, 400]}, "components": [{"type": "Image"}],
                      "children": [{"name": "table"}]},
                     {"name": "dialog", "active": false, "rect": {"preset": "center", "size": [100, 100]},
                      "components": [{"type": "Image"}]}]}]})");
    ASSERT_NE(ui, nullptr);
    // A card on the window's table: anchored at the window's centre (world 0, 0).
    TouchProbe* card = Object("card", {0, 0, 0}, {60, 60}, ui->FindDescendant("table"));
    Frames();
    Tap({640, 360});
    EXPECT_EQ(card->log, (std::vector<std::string>{"down", "up-over"}));
    // The dialog covers the middle 100x100 pixels, including the point tapped. The card's log
    // therefore stays at two entries while the gestures go on to "DUDU".
    ui->FindDescendant("dialog")->SetActive(true);  // a dialog drawn above the table
    Frames();
    Tap({640, 360});
    EXPECT_EQ(card->log.size(), 2u);
    EXPECT_EQ(Phases(), "DUDU");  // the gesture service still hears the touch on a plain picture
}

TEST_F(TouchGesturesTest, ObjectDestroyedDuringThePressGetsNoRelease) {
    PixelCamera();
    TouchProbe* card = Object("card", {0, 0, 0}, {50, 50});
    Down({640, 360});
    card->GetNode()->Destroy();
    // Lets the destruction go through while the finger is still down, so that the release arrives
    // with its object gone. `card` is not read after this.
    Frames();
    Up({640, 360});
    EXPECT_EQ(Phases(), "DU");
    EXPECT_FALSE(engine->Gestures().Tracking());
}

}  // namespace

namespace {
class PointerRecoveryTest : public TouchGesturesTest {};

TEST_F(PointerRecoveryTest, APressWhoseReleaseWasLostIsCancelledByTheNextPressOfThatFinger) {
    Instantiate(
        "Ui",
        R"({"children": [{"name": "Canvas", "components": [{"type": "Canvas", "scaleWithScreen": false}],
        "children": [{"name": "btn", "rect": {"preset": "top-left", "pos": [0, 0], "size": [100, 100]},
                      "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    Frames();
    int clicks = 0;
    // Kept for the whole test, since the listener lasts as long as its Subscription.
    platform::Subscription clicked =
        Root().FindDescendant("btn")->GetComponent<Button>()->AddListener([&] { ++clicks; });
    Down({50, 50});    // on the button; the release never arrives
    // Same finger as before, so this press must first end the one held by the button. That ending
    // is not a click, and the new press starts a gesture of its own.
    Down({500, 500});  // the mouse again, elsewhere
    Up({500, 500});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Phases(), "DU");  // the second press is an ordinary gesture
    Down({50, 50});
    Up({50, 50});
    EXPECT_EQ(clicks, 1);  // and the button works again
}

TEST_F(PointerRecoveryTest, ACancelEndsAFingerPressWhateverIdItCarries) {
    Down({100, 100}, 3);
    Move({150, 100}, 3);
    // Finger 3 holds the press and the cancel carries 0, yet the gesture ends and the input no
    // longer counts as down. A match by finger would leave it stuck.
    Push(PointerEvent::Type::Cancel, {0, 0}, 0);  // the window driver cancels without knowing the finger
    ASSERT_EQ(Phases(), "DSU");
    EXPECT_TRUE(events.back().cancelled);
    EXPECT_FALSE(engine->Input().Down());
    Down({10, 10}, 4);
    EXPECT_EQ(Phases(), "DSUD");
}
}  // namespace
