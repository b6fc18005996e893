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
}  // namespace
