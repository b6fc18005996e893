#include "platform/input/Physics2D.h"

#include "platform/input/BoxCollider2D.h"
#include "platform/input/Camera.h"
#include "tests/support/EngineFixture.h"

using namespace platform;

namespace {
class Physics2DTest : public EngineFixture {
protected:
    BoxCollider2D* Box(const std::string& name, Vec3 at, Vec2 size, Node* parent = nullptr) {
        Node* n = NewNode(name, parent);
        n->SetLocalPosition(at);
        auto* box = n->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
    std::string Hit(Vec2 p) {
        BoxCollider2D* b = Physics2D::OverlapPoint(Root(), p);
        return b ? b->GetNode()->Name() : "-";
    }
};

TEST_F(Physics2DTest, FrontMostIsTheNearestThenTheLaterInTreeOrder) {
    Box("table", {0, 0, 0}, {10, 10});
    Box("under", {0, 0, 5}, {2, 2});  // behind the table
    Box("far", {8, 0, 5}, {2, 2});
    Box("cardA", {1, 0, -5}, {2, 2});
    Box("cardB", {1, 0, -5}, {2, 2});  // same depth as cardA, later: drawn above it
    Box("near", {4, 4, -20}, {1, 1});
    EXPECT_EQ(Hit({0.5f, 0}), "cardB");
    EXPECT_EQ(Hit({-0.5f, 0}), "table");  // the cards span 0 .. 2; the table is in front of "under"
    EXPECT_EQ(Hit({8, 0}), "far");
    EXPECT_EQ(Hit({0, 0}), "cardB");  // a lower edge belongs to the box
    EXPECT_EQ(Hit({2, 0}), "table");  // an upper edge does not
    EXPECT_EQ(Hit({4, 4}), "near");
    EXPECT_EQ(Hit({-4, -4}), "table");
    EXPECT_EQ(Hit({6, 0}), "-");  // the table spans -5 .. 5, upper edge excluded
    auto all = Physics2D::OverlapPointAll(Root(), {0.5f, 0});
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->GetNode()->Name(), "cardB");
    EXPECT_EQ(all[1]->GetNode()->Name(), "cardA");
    EXPECT_EQ(all[2]->GetNode()->Name(), "table");
    EXPECT_EQ(all[3]->GetNode()->Name(), "under");
}

TEST_F(Physics2DTest, InactiveAndDisabledCollidersAreNotHit) {
    auto* a = Box("a", {0, 0, -1}, {2, 2});
    Box("b", {0, 0, 0}, {2, 2});
    a->SetEnabled(false);
    EXPECT_EQ(Hit({0, 0}), "b");
    a->SetEnabled(true);
    EXPECT_EQ(Hit({0, 0}), "a");
    a->GetNode()->SetActive(false);
    EXPECT_EQ(Hit({0, 0}), "b");
}

TEST_F(Physics2DTest, ChildrenFollowParentPositionAndScale) {
    Node* parent = NewNode("parent");
    parent->SetLocalPosition({10, 20, 0});
    parent->SetLocalScale({2, 2, 1});
    auto* box = Box("child", {1, 1, 0}, {1, 1}, parent);
    box->offset = {0.5f, 0};
    Bounds2D b = box->Bounds();
    EXPECT_FLOAT_EQ(b.Center().x, 13);  // 10 + 2 * (1 + 0.5)
    EXPECT_FLOAT_EQ(b.Center().y, 22);
    EXPECT_FLOAT_EQ(b.Size().x, 2);
}

TEST_F(Physics2DTest, RaycastFromTheCameraThroughAScreenPoint) {
    EXPECT_FALSE(Physics2D::Raycast({640, 360}));  // no camera: no hit
    Camera* cam = NewNode("cam")->AddComponent<Camera>();
    cam->orthographicSize = 360;  // one unit per pixel on 1280x720
    cam->GetNode()->SetLocalPosition({0, 0, -10});
    Box("spot", {100, 50, 0}, {20, 20});
    RaycastHit2D hit = Physics2D::Raycast({640 + 100, 360 + 50});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetNode()->Name(), "spot");
    EXPECT_FLOAT_EQ(hit.point.x, 100);
    EXPECT_FALSE(Physics2D::Raycast({640, 360}));
}
// A hit area on a UI node covers the node's rectangle on screen, at every canvas scale and camera size.
TEST_F(Physics2DTest, AHitAreaOnAUiNodeCoversItsRectangle) {
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{2340, 1080}, Vec2{1024, 768}}) {
        engine->SetScreen(screen);
        Node* cam = NewNode("cam");
        cam->AddComponent<Camera>();  // orthographic size 5: not one unit per pixel
        Node* canvas = Instantiate("Canvas", R"({"components": [{"type": "Canvas", "referenceResolution":
            [1280, 720], "match": 0}], "children": [{"name": "picture", "rect": {"preset": "top-left",
            "pos": [100, 50], "size": [400, 300]}, "children": [{"name": "spot", "rect": {"preset":
            "top-left", "pos": [40, 30], "size": [20, 10]}, "components": [{"type": "BoxCollider2D"}]}]}]})");
        Frames();
        engine->Layout();
        float k = screen.x / 1280;         // pixels per layout unit
        auto at = [&](float x, float y) {  // layout units from the canvas's top-left, to screen points
            return Camera::PixelToScreen({x * k, y * k}, screen);
        };
        auto hit = [&](float x, float y) {
            RaycastHit2D h = Physics2D::Raycast(at(x, y));
            return h ? h.collider->GetNode()->Name() : std::string("-");
        };
        SCOPED_TRACE(screen.x);
        EXPECT_EQ(hit(141, 81), "spot");
        EXPECT_EQ(hit(159, 89), "spot");
        EXPECT_EQ(hit(150, 78), "-");
        EXPECT_EQ(hit(150, 92), "-");
        EXPECT_EQ(hit(138, 85), "-");
        EXPECT_EQ(hit(162, 85), "-");
        Vec2 centre = Camera::Main()->WorldToScreen(
            canvas->Find("picture/spot")->GetComponent<BoxCollider2D>()->Bounds().Center());
        EXPECT_NEAR(centre.x, 150 * k, 0.5);
        EXPECT_NEAR(centre.y, screen.y - 85 * k, 0.5);
        cam->Destroy();
        canvas->Destroy();
        Frames();
    }
}
}  // namespace
