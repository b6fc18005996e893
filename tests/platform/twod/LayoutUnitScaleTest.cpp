#include "platform/twod/LayoutUnitScale.h"

#include "platform/input/Camera.h"
#include "platform/input/WorldTransform.h"
#include "tests/support/EngineFixture.h"

using namespace platform;

namespace {

struct ScreenCase {
    Vec2 screen;
    float orthographicSize;
};

// A window on a canvas that brings its own camera, and scene objects laid out in the window's units.
class LayoutUnitScaleTest : public EngineFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutUnitScaleTest, ObjectsUnderAWindowFollowItsUnitsWhereverItsCameraIs) {
    const ScreenCase& c = GetParam();
    engine->SetScreen(c.screen);
    Node* canvas = Instantiate("Canvas", R"({
        "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "match": 0}],
        "children": [{"name": "window", "rect": {"preset": "top-left", "pos": [300, 120], "size": [400, 300]},
                      "children": [
                          {"name": "camera", "pos": [7, -3], "components": [{"type": "Camera"}]},
                          {"name": "world", "components": [{"type": "LayoutUnitScale"}],
                           "children": [{"name": "object", "pos": [100, -50]}]}]}]})");
    canvas->FindDescendant("camera")->GetComponent<Camera>()->orthographicSize = c.orthographicSize;
    Frames(2);
    Node* window = canvas->FindDescendant("window");
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The camera stays where it was put, however often and by whom its place is asked.
    Vec3 at = WorldTransform::Position(*camera->GetNode());
    EXPECT_NEAR(at.x, 7, 1e-3);
    EXPECT_NEAR(at.y, -3, 1e-3);
    // The world root sits on the window's centre; one unit below it is one layout unit.
    float unit = window->UnitScale();
    Vec2 centre = window->ScreenRect().Center();
    Vec3 w = WorldTransform::Position(*canvas->FindDescendant("world"));
    Vec2 p = Camera::ScreenToPixel(camera->WorldToScreen({w.x, w.y}), c.screen);
    EXPECT_NEAR(p.x, centre.x, 1e-2);
    EXPECT_NEAR(p.y, centre.y, 1e-2);
    Vec3 o = WorldTransform::Position(*canvas->FindDescendant("object"));
    Vec2 q = Camera::ScreenToPixel(camera->WorldToScreen({o.x, o.y}), c.screen);
    EXPECT_NEAR(q.x, centre.x + 100 * unit, 1e-2);
    EXPECT_NEAR(q.y, centre.y + 50 * unit, 1e-2);  // world y grows upwards, pixels downwards
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutUnitScaleTest,
                         ::testing::Values(ScreenCase{{1280, 720}, 360}, ScreenCase{{1024, 768}, 5},
                                           ScreenCase{{2340, 1080}, 540}, ScreenCase{{640, 360}, 0.5f}));

}  // namespace
