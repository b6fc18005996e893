/*
 * Checks the scene-node helpers against a live scene: making, loading and copying nodes, gathering
 * components from a subtree, and clearing a node's children. Scenes are built either node by node
 * or from JSON templates, and the results are read back from the nodes themselves. Destruction is
 * deferred, so a test that looks at its outcome has to run a frame first.
 */
#include <gtest/gtest.h>

#include "foundation/SceneNodeUtil.h"
#include "support/EngineFixture.h"

using platform::Node;

namespace {
class Mark : public platform::Component {};
// Templates refer to the component by this registered name, not by the class name.
REGISTER_COMPONENT(TestMark, Mark) {}

class SceneNodeUtilTest : public EngineFixture {};

TEST_F(SceneNodeUtilTest, CreateMakesAnEmptyNodeAtTheOriginWithUnitScale) {
    Node* parent = NewNode("parent");
    Node* n = SceneNodeUtil::Create("made", parent);
    EXPECT_EQ(n->Parent(), parent);
    EXPECT_EQ(n->LocalPosition(), (platform::Vec3{0, 0, 0}));
    EXPECT_EQ(n->LocalScale(), (platform::Vec3{1, 1, 1}));
    // A null parent means the scene root, not a detached node.
    EXPECT_EQ(SceneNodeUtil::Create("top", nullptr)->Parent(), &Root());
}

TEST_F(SceneNodeUtilTest, CollectInSubtreeIsPostOrder) {
    Node* root = Instantiate("Tree", R"({"components": [{"type": "TestMark"}], "children": [
        {"name": "A", "components": [{"type": "TestMark"}], "children": [
            {"name": "A1", "components": [{"type": "TestMark"}]}]},
        {"name": "B", "components": [{"type": "TestMark"}]},
        {"name": "Plain"}]})");
    std::vector<std::string> names;
    for (Mark* m : SceneNodeUtil::CollectInSubtree<Mark>(*root)) names.push_back(m->GetNode()->Name());
    // Children come before their parent and siblings keep their order; "Plain" carries no Mark, so
    // it adds no entry.
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "A", "B", "Tree"}));
}

TEST_F(SceneNodeUtilTest, DestroyAllChildrenKeepsTheNode) {
    Node* n = NewNode("n");
    for (const char* c : {"a", "b", "c"}) NewNode(c, n);
    SceneNodeUtil::DestroyAllChildren(*n);
    EXPECT_EQ(n->ChildCount(), 3u) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(n->ChildCount(), 0u);
    EXPECT_EQ(n->Parent(), &Root());
}

TEST_F(SceneNodeUtilTest, CopyKeepsTheSourceScaleAtTheOriginUnderTheNewParent) {
    Node* root = Instantiate("Item", R"({"pos": [5, 6, 0], "children": [{"name": "label"}]})");
    // The scale is changed after instantiation, so the copy has to follow the node's current state
    // and not its template.
    root->SetLocalScale({2, 2, 1});
    Node* other = NewNode("other");
    Node* copy = SceneNodeUtil::Copy(*root, other);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), other);
    EXPECT_EQ(copy->LocalScale(), (platform::Vec3{2, 2, 1}));
    EXPECT_EQ(copy->LocalPosition(), (platform::Vec3{0, 0, 0}));
    EXPECT_NE(copy->FindChild("label"), nullptr);
}

TEST_F(SceneNodeUtilTest, LoadOfAMissingTemplateMakesNothing) {
    EXPECT_EQ(SceneNodeUtil::Load("UI/Nowhere", nullptr), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
