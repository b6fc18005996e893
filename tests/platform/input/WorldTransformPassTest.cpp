/*
 * Checks that WorldTransform never hands out an outdated place while a Pass is alive. Each case
 * builds the same small tree, reads the card's place inside a pass, makes one change and reads it
 * again. Once the pass has ended, the place is read a third time and must agree with the second
 * reading. The changes reach the card in different ways: on the card itself, on its ancestors, or
 * through the camera.
 */
#include "platform/input/WorldTransform.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/input/Camera.h"
#include "platform/input/WorldFit.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Places kept while a pass lasts are dropped by any change that moves a node: what a pass gives after the
// change is what working the place out afresh gives.
struct Scene3 {
    Node* camera;
    Node* window;  // a UI node the group hangs in
    Node* group;   // the top of a world group in the window
    Node* card;    // below it
    Node* other;   // a world group under the scene root
};

struct PassCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<void(Scene3&)> change;
};
// GoogleTest finds this by its name and argument types, and uses it to show a failing case by name
// instead of as raw bytes.
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldTransformPassTest : public EngineFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(WorldTransformPassTest, AChangeInsideAPassIsSeen) {
    Scene3 s;
    s.camera = NewNode("camera");
    s.camera->AddComponent<Camera>();
    s.camera->SetLocalPosition({1, -2, -10});
    s.window = NewNode("window");
    s.window->EditLayout();
    s.window->SetScreenRect({300, 200, 400, 300}, 1);
    s.group = NewNode("group", s.window);
    s.group->SetLocalScale({2, 2, 1});
    s.card = NewNode("card", s.group);
    s.card->SetLocalPosition({1.5f, 0.5f, -1});
    s.other = NewNode("other");
    s.other->SetLocalPosition({-4, 3, 0});

    // Declared outside the block so that the readings outlive the pass they were taken in.
    Vec3 position;
    Vec2 scale;
    {
        WorldTransform::Pass pass;
        // These first readings matter beyond the comparison: they give the pass something to keep.
        // Without them the later readings would be worked out for the first time and could not be
        // outdated.
        const Vec3 before = WorldTransform::Position(*s.card);
        const Vec2 beforeScale = WorldTransform::Scale(*s.card);
        GetParam().change(s);
        position = WorldTransform::Position(*s.card);
        scale = WorldTransform::Scale(*s.card);
        // A change that left the card where it was would let the test succeed even with outdated
        // values, so at least one of place and scale has to differ.
        EXPECT_FALSE(position == before && scale == beforeScale) << "the change must move the card";
    }
    // The pass ended with the block above, so this is worked out without it.
    const Vec3 fresh = WorldTransform::Position(*s.card);
    const Vec2 freshScale = WorldTransform::Scale(*s.card);
    EXPECT_FLOAT_EQ(position.x, fresh.x);
    EXPECT_FLOAT_EQ(position.y, fresh.y);
    EXPECT_FLOAT_EQ(position.z, fresh.z);
    EXPECT_FLOAT_EQ(scale.x, freshScale.x);
    EXPECT_FLOAT_EQ(scale.y, freshScale.y);
}

INSTANTIATE_TEST_SUITE_P(Changes, WorldTransformPassTest,
                         ::testing::Values(PassCase{"ItMoves",
                                                    [](Scene3& s) {
                                                        // The card's scale stays the same here, so the
                                                        // position alone must show the change.
                                                        s.card->SetLocalPosition({0, 0, 0});
                                                    }},
                                           PassCase{"ItsGroupMoves",
                                                    [](Scene3& s) {
                                                        s.group->SetLocalPosition({1, 1, 0});
                                                    }},
                                           PassCase{"ItsGroupScales",
                                                    [](Scene3& s) {
                                                        // The card's offset inside the group, (1.5, 0.5),
                                                        // was doubled to (3, 1) and now becomes (4.5, 0.5),
                                                        // so position and scale both change.
                                                        s.group->SetLocalScale({3, 1, 1});
                                                    }},
                                           PassCase{"ItChangesParent",
                                                    [](Scene3& s) { s.card->SetParent(s.other); }},
                                           PassCase{"ItsWindowMoves",
                                                    [](Scene3& s) {
                                                        // The window is two levels above the card, and it
                                                        // moves by its screen rectangle, not by a local
                                                        // position.
                                                        s.window->SetScreenRect({0, 0, 400, 300}, 1);
                                                    }},
                                           PassCase{"TheCameraMoves",
                                                    [](Scene3& s) {
                                                        // The camera is no ancestor of the card. It matters
                                                        // because the group hangs in a UI node, whose place
                                                        // in the world depends on the camera.
                                                        s.camera->SetLocalPosition({5, 5, -10});
                                                    }},
                                           PassCase{"ItsGroupIsFittedToTheWindow",
                                                    [](Scene3& s) {
                                                        // The size is set after the component is added, so
                                                        // both steps fall between the two readings.
                                                        s.group->AddComponent<WorldFit>()->size = {1, 1};
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
