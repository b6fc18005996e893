/*
 * Checks the camera's conversions between screen points, world points and pixels, and which camera
 * Camera::Main() picks. The round trip runs once per ScreenCase on a fresh camera, going from
 * screen to world and back, then pins the absolute placement and scale, which a round trip alone
 * would not catch. The remaining tests use fixed values.
 */
#include "platform/input/Camera.h"

#include "tests/support/EngineFixture.h"

using namespace platform;

namespace {
struct ScreenCase {
    Vec2 screen;
    float size;
    Vec3 cameraAt;
};

class CameraTest : public EngineFixture {};

class CameraRoundTrip : public EngineFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraRoundTrip, ScreenWorldScreenIsIdentity) {
    const ScreenCase& c = GetParam();
    Camera* cam = NewNode("cam")->AddComponent<Camera>();
    cam->orthographicSize = c.size;
    cam->GetNode()->SetLocalPosition(c.cameraAt);
    // The last two points are fixed, and {-40, 900} lies off most of these screens, so the mapping
    // must hold beyond the edges too.
    const Vec2 points[] = {
        {0, 0}, {c.screen.x, c.screen.y}, {c.screen.x / 2, c.screen.y / 2}, {17.5f, 3}, {-40, 900}};
    for (Vec2 p : points) {
        Vec2 w = cam->ScreenToWorld(p, c.screen);
        Vec2 back = cam->WorldToScreen(w, c.screen);
        EXPECT_NEAR(back.x, p.x, 1e-2) << p.x << "," << p.y;
        EXPECT_NEAR(back.y, p.y, 1e-2) << p.x << "," << p.y;
    }
    // The screen centre is the camera's position; the top edge is orthographicSize above it.
    Vec2 centre = cam->ScreenToWorld({c.screen.x / 2, c.screen.y / 2}, c.screen);
    EXPECT_NEAR(centre.x, c.cameraAt.x, 1e-4);
    EXPECT_NEAR(centre.y, c.cameraAt.y, 1e-4);
    // orthographicSize is half the visible height: 5 on a 720 pixel high screen gives 720 / (2 *
    // 5) = 72 pixels per unit.
    Vec2 top = cam->ScreenToWorld({c.screen.x / 2, c.screen.y}, c.screen);
    EXPECT_NEAR(top.y - c.cameraAt.y, c.size, 1e-4);
    // World units are square: one unit is as many pixels across as up.
    Vec2 a = cam->WorldToScreen({0, 0}, c.screen), b = cam->WorldToScreen({1, 1}, c.screen);
    EXPECT_NEAR(b.x - a.x, b.y - a.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraRoundTrip,
                         ::testing::Values(ScreenCase{{1280, 720}, 5, {0, 0, -10}},
                                           ScreenCase{{720, 1280}, 9.6f, {3, -2, 0}},
                                           ScreenCase{{2340, 1080}, 540, {0, 0, 0}},
                                           ScreenCase{{480, 320}, 1, {-100.5f, 7.25f, 0}}));

TEST_F(CameraTest, MainCameraIsTheEnabledOneOfLowestDepth) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = NewNode("a")->AddComponent<Camera>();
    Camera* b = NewNode("b")->AddComponent<Camera>();
    b->depth = -1;
    EXPECT_EQ(Camera::Main(), b);
    // Deactivating the node takes effect at once, whereas the Destroy below is followed by
    // Frames() before the result is read.
    b->GetNode()->SetActive(false);
    EXPECT_EQ(Camera::Main(), a);
    a->GetNode()->Destroy();
    Frames();
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, PixelAndScreenPointsFlipY) {
    Vec2 screen{1280, 720};
    // The flip is height minus y, so pixel row 0 becomes 720 - 0 = 720.
    EXPECT_EQ(Camera::PixelToScreen({10, 0}, screen), (Vec2{10, 720}));
    EXPECT_EQ(Camera::ScreenToPixel(Camera::PixelToScreen({10, 33}, screen), screen), (Vec2{10, 33}));
}
}  // namespace
