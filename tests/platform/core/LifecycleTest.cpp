/*
 * Drives a real engine frame by frame and checks the exact order in which components get their
 * callbacks. Probes append tagged names such as "a:Update" to one shared list, and a test compares
 * that list, or its last entry, with what it expects. Frames(n) advances time, while creation,
 * activation and reparenting are expected to act at once, between frames. Destruction requested
 * with Destroy is expected to wait for the end of a frame. The later groups change the tree from
 * inside a callback, or during shutdown, to check that the walk then in progress still reaches its
 * components.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using platform::Component;
using platform::Node;

namespace {

// Records every callback it gets, prefixed with its tag.
class Probe : public Component {
public:
    Probe(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    // Optional hook that lets a test act in the middle of the update phase; left empty, the probe
    // just records.
    std::function<void(Probe&)> onUpdate;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        // Recorded before the hook runs, so whatever the hook causes appears after this entry in
        // the log.
        Record("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* what) { log_->push_back(tag_ + ":" + what); }
    // Borrowed from the test: it must outlive the probe's last callback, OnDestroy included.
    std::vector<std::string>* log_;
    std::string tag_;
};

// Acts only after the updates.
class LateOnly : public Component {
public:
    explicit LateOnly(std::vector<std::string>* log) : log_(log) {}

protected:
    void LateUpdate() override { log_->push_back("late:LateUpdate"); }

private:
    std::vector<std::string>* log_;
};

class LifecycleTest : public EngineFixture {
protected:
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, CallbacksComeInOrderFromCreationToDestruction) {
    Node* n = NewNode("n");
    n->AddComponent<Probe>(&calls, "a");
    // No frame has run yet, so both callbacks must have come from within AddComponent; Start waits
    // for the first frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frames(2);
    n->Destroy();
    Frames(1);
    // Start appears once, ahead of the first of two updates. The third frame runs after Destroy
    // and adds no update, just the two closing callbacks.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                               "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveNodeWaitsForActivationBeforeAwake) {
    Node* parent = NewNode("parent");
    // Hidden before the child exists, so the child is inactive through its parent although its own
    // flag was never touched.
    parent->SetActive(false);
    Node* child = NewNode("child", parent);
    child->AddComponent<Probe>(&calls, "c");
    Frames(1);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    // Checked without running a frame: SetActive itself must deliver both callbacks down to the
    // child.
    EXPECT_EQ(calls, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(calls.back(), "c:OnDisable");
    Frames(1);
    EXPECT_EQ(calls.back(), "c:OnDisable") << "an inactive node gets no updates";
}

TEST_F(LifecycleTest, DestructionRequestedDuringIterationWaitsForTheEndOfTheFrame) {
    Node* a = NewNode("a");
    Node* b = NewNode("b");
    auto* pa = a->AddComponent<Probe>(&calls, "a");
    b->AddComponent<Probe>(&calls, "b");
    Frames(1);
    // Drops the entries of creation and of the first frame, so the comparison below covers a
    // single frame.
    calls.clear();
    // a destroys b and itself mid-update: b gets no further update, both are freed after the late updates.
    pa->onUpdate = [&](Probe&) {
        // b is marked before a, although a was created first, so that the log tells the order of
        // the requests from the order of creation.
        b->Destroy();
        a->Destroy();
    };
    Frames(1);
    // Neither node gets a LateUpdate, since both are already marked when that phase begins. Each
    // node finishes its OnDisable and OnDestroy before the next one starts.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Update", "b:OnDisable", "b:OnDestroy", "a:OnDisable",
                                               "a:OnDestroy"}));
    EXPECT_EQ(Root().ChildCount(), 0u);
}

TEST_F(LifecycleTest, ChildrenAreDestroyedBeforeTheirParent) {
    Node* parent = NewNode("parent");
    Node* child = NewNode("child", parent);
    parent->AddComponent<Probe>(&calls, "p");
    child->AddComponent<Probe>(&calls, "c");
    Frames(1);
    calls.clear();
    parent->Destroy();
    // The parent may still be read here because it is only marked; after the next frame both node
    // pointers dangle.
    EXPECT_EQ(parent->ChildCount(), 1u) << "nothing happens before the end of the frame";
    Frames(1);
    // The child completes both callbacks before the parent gets its first, so a parent's OnDisable
    // already runs without its child's components.
    EXPECT_EQ(calls, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    Node* n = NewNode("n");
    auto* p = n->AddComponent<Probe>(&calls, "a");
    bool added = false;
    p->onUpdate = [&](Probe& self) {
        // The comma puts both actions under the if. Without the flag, each update of a would add
        // another b.
        if (!added) self.GetNode()->AddComponent<Probe>(&calls, "b"), added = true;
    };
    Frames(1);
    // The new probe was added during this frame's update phase and must not join the phase already
    // under way.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b:Update"), 0);
    Frames(1);
    auto start = std::find(calls.begin(), calls.end(), "b:Start");
    auto update = std::find(calls.begin(), calls.end(), "b:Update");
    ASSERT_NE(start, calls.end());
    // Iterators into a vector compare by position, so a smaller one means the earlier log entry.
    EXPECT_LT(start, update);
}

// Each phase visits only the components that act in it, in the order they awoke; hiding one for a while
// does not lose it its place.
TEST_F(LifecycleTest, EachPhaseKeepsItsComponentsInOrderThroughHidingAndShowing) {
    Node* a = NewNode("a");
    a->AddComponent<Probe>(&calls, "a");
    // Placed between the two probes, so its position in the late phase shows whether the order of
    // awakening is kept.
    NewNode("late")->AddComponent<LateOnly>(&calls);
    // A plain component overrides no callback, so it stands in the order without belonging to a
    // phase.
    NewNode("idle")->AddComponent<Component>();
    NewNode("c")->AddComponent<Probe>(&calls, "c");
    // The second frame is there to get Start out of the way, leaving steady frames to compare.
    Frames(2);
    const std::vector<std::string> frame{"a:Update",     "c:Update",      "a:LateUpdate",
                                         "late:LateUpdate", "c:LateUpdate"};
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, frame);
    a->SetActive(false);
    Frames(3);
    // Removes a:OnDisable and the three frames in which c ran without a.
    calls.clear();
    a->SetActive(true);
    Frames(1);
    // Being shown again brings OnEnable but no second Awake or Start. a still runs before c
    // although it was enabled later: the order follows awakening, not enabling.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:OnEnable", "a:Update", "c:Update", "a:LateUpdate",
                                               "late:LateUpdate", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveNodeDisables) {
    Node* hidden = NewNode("hidden");
    hidden->SetActive(false);
    Node* n = NewNode("n");
    n->AddComponent<Probe>(&calls, "a");
    n->SetParent(hidden);
    EXPECT_EQ(calls.back(), "a:OnDisable");
    EXPECT_FALSE(n->ActiveInHierarchy());
    // A null parent means the scene root, as the last check confirms, and not a node detached from
    // the scene.
    n->SetParent(nullptr);
    EXPECT_EQ(calls.back(), "a:OnEnable");
    EXPECT_EQ(n->Parent(), &Root());
}

TEST_F(LifecycleTest, SceneTeardownDestroysEverything) {
    NewNode("n")->AddComponent<Probe>(&calls, "a");
    // No frame has run, so the probe never started; it must get OnDestroy all the same.
    engine.reset();
    EXPECT_EQ(calls.back(), "a:OnDestroy");
}

}  // namespace

namespace {

// Adds a component to its own node when it is disabled (as a fade or a placeholder might).
class AddsOnDisable : public Component {
protected:
    void OnDisable() override {
        // Grows the node's component list while SetActive is going through it. Eight additions
        // make it likely that the storage has to move, where a single one might fit into spare
        // room. The added components are plain ones, so they add nothing further.
        for (int i = 0; i < 8; ++i) GetNode()->AddComponent<Component>();
    }
};

TEST_F(LifecycleTest, AComponentAddedWhileTheNodeIsHiddenIsSafe) {
    Node* n = NewNode("n");
    n->AddComponent<AddsOnDisable>();
    // Added behind the component that grows the list, so its OnDisable shows that the walk
    // continued past the additions.
    auto* after = n->AddComponent<Probe>(&calls, "b");
    n->SetActive(false);
    EXPECT_EQ(calls.back(), "b:OnDisable");
    EXPECT_FALSE(after->IsActiveAndEnabled());
}

TEST_F(LifecycleTest, TheSceneRootMayCarryComponents) {
    Root().AddComponent<Probe>(&calls, "root");
    Frames(1);
    engine.reset();
    EXPECT_EQ(calls.back(), "root:OnDestroy");
}

}  // namespace

namespace {

// Brings its own node to the front when it wakes, as a window does.
class ComesToFront : public Component {
protected:
    // Changes the parent's child list while activation walks it. From a, b, c at index 0 the list
    // becomes b, c, a; a plain index walk would go on to index 1, which is c, and miss b.
    void Awake() override { GetNode()->SetAsLastSibling(); }
};

// Moves its own node under another parent when it wakes.
class MovesAway : public Component {
public:
    explicit MovesAway(Node* to) : to_(to) {}

protected:
    // Takes the node out of the list being walked: a, b, c becomes b, c, and index 1 again skips
    // b.
    void Awake() override { GetNode()->SetParent(to_); }

private:
    Node* to_;
};

TEST_F(LifecycleTest, ReorderingDuringActivationWakesEverySibling) {
    Node* elsewhere = NewNode("elsewhere");
    for (int mode = 0; mode < 2; ++mode) {
        // The tags repeat in both modes, so entries left from the first would satisfy the checks
        // of the second.
        calls.clear();
        // Built outside the scene, so nothing wakes until the whole subtree is attached to the
        // root in one call. That makes the three siblings wake in a single walk.
        auto parent = std::make_unique<Node>("parent");
        Node* a = parent->AddChild(std::make_unique<Node>("a"));
        if (mode == 0)
            a->AddComponent<ComesToFront>();
        else
            a->AddComponent<MovesAway>(elsewhere);
        a->AddComponent<Probe>(&calls, "a");
        parent->AddChild(std::make_unique<Node>("b"))->AddComponent<Probe>(&calls, "b");
        parent->AddChild(std::make_unique<Node>("c"))->AddComponent<Probe>(&calls, "c");
        Root().AddChild(std::move(parent));
        for (const char* tag : {"a", "b", "c"})
            EXPECT_NE(std::find(calls.begin(), calls.end(), std::string(tag) + ":Awake"), calls.end())
                << tag << " in mode " << mode;
    }
}

// Goes to the front when it is hidden.
class FrontOnDisable : public Component {
protected:
    // The same shift of siblings as on waking, but in the walk that disables them.
    void OnDisable() override { GetNode()->SetAsLastSibling(); }
};

TEST_F(LifecycleTest, ReorderingWhileHidingDisablesEverySibling) {
    Node* parent = NewNode("parent");
    Node* a = NewNode("a", parent);
    a->AddComponent<FrontOnDisable>();
    NewNode("b", parent)->AddComponent<Probe>(&calls, "b");
    NewNode("c", parent)->AddComponent<Probe>(&calls, "c");
    parent->SetActive(false);
    for (const char* tag : {"b", "c"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), std::string(tag) + ":OnDisable"), calls.end()) << tag;
}

// At shutdown, opens a new node and lays the screen out, as a screen telling others of its closing may.
class ReachesTheSceneOnDestroy : public Component {
public:
    explicit ReachesTheSceneOnDestroy(int* reached) : reached_(reached) {}

protected:
    void OnDestroy() override {
        // The cast is unchecked and relies on the runtime being an Engine. The lookup must still
        // work while that engine is being destroyed.
        auto& engine = static_cast<platform::Engine&>(platform::Runtime::Get());
        // Static because the probe on the new node outlives this call: its own OnDestroy comes
        // later and would write into a dead local.
        static std::vector<std::string> lateCalls;
        engine.GetScene()
            .Root()
            .AddChild(std::make_unique<Node>("late"))
            ->AddComponent<Probe>(&lateCalls, "late");
        engine.Layout();
        // Counted last, so a count of 1 also says that adding the node and laying out both
        // returned.
        ++*reached_;
    }

private:
    int* reached_;
};

TEST_F(LifecycleTest, CleanUpAtShutdownMayStillUseTheScene) {
    int reached = 0;
    NewNode("screen")->AddComponent<ReachesTheSceneOnDestroy>(&reached);
    Frames(1);
    engine.reset();
    EXPECT_EQ(reached, 1);
}

}  // namespace
