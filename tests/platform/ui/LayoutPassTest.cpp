/*
 * Checks the engine's incremental layout against a layout of the whole tree. For each entry in a
 * table of changes the test builds the same settled screen twice, applies the change to both, and
 * runs three passes of one kind on the first and of the other kind on the second. After every pass
 * the whole tree is flattened into a list of placements, and the two lists are compared node by
 * node. The comparison relies on both runs starting from the same state, so a change must have the
 * same effect each time it is applied.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTree.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::Node;
using platform::Rect;
using platform::Vec2;

// Two windows and a list: a stack fitting its rows, two of them stacks of buttons themselves (one along
// the other axis); small buttons a
// finger's width apart, whose touch rectangles split the gaps; a scroll view clipping a button; a scene
// object hung under a panel; a fading group. A screen wider than the reference, so the canvas's match counts.
constexpr const char* kScreen = R"({"components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
  "children": [
    {"name": "left", "rect": {"preset": "top-left", "pos": [40, 40], "size": [400, 400]},
     "components": [{"type": "Bevel", "style": "window"}],
     "children": [
       {"name": "stack", "rect": {"preset": "top-stretch", "pos": [0, 10], "offsets": [10, 10, 10, 0]},
        "components": [{"type": "LayoutGroup", "spacing": 4, "padding": [2, 2], "fitContent": true}],
        "children": [
          {"name": "row0", "rect": {"preset": "top-stretch", "size": [0, 30]},
           "components": [{"type": "Button", "bevel": true}]},
          {"name": "row1", "rect": {"preset": "top-stretch", "size": [0, 20]},
           "components": [{"type": "LayoutGroup", "direction": "horizontal", "spacing": 6, "fitContent": true}],
           "children": [
             {"name": "a", "rect": {"preset": "top-left", "size": [20, 20]},
              "components": [{"type": "Button", "bevel": true}]},
             {"name": "b", "rect": {"preset": "top-left", "size": [20, 20]},
              "components": [{"type": "Button", "bevel": true}]},
             {"name": "c", "rect": {"preset": "top-left", "size": [20, 20]},
              "components": [{"type": "Button", "bevel": true}]}]},
          {"name": "group", "rect": {"preset": "top-stretch", "size": [0, 10]},
           "components": [{"type": "LayoutGroup", "spacing": 2, "fitContent": true}],
           "children": [
             {"name": "x", "rect": {"preset": "top-stretch", "size": [0, 18]},
              "components": [{"type": "Button", "bevel": true}]},
             {"name": "y", "rect": {"preset": "top-stretch", "size": [0, 18]},
              "components": [{"type": "Button", "bevel": true}]}]},
          {"name": "row2", "rect": {"preset": "top-stretch", "size": [0, 24]},
           "components": [{"type": "Button", "bevel": true}]}]},
       {"name": "panel", "rect": {"preset": "bottom-stretch", "offsets": [10, 0, 10, 10], "size": [0, 120]},
        "components": [{"type": "Image", "color": "#808080"}],
        "children": [{"name": "thing", "pos": [30, 20], "scale": [0.5, 0.5],
                      "children": [{"name": "inner", "pos": [4, 4]}]}]}]},
    {"name": "right", "rect": {"preset": "top-left", "pos": [500, 40], "size": [300, 300]},
     "components": [{"type": "Bevel", "style": "window"}, {"type": "CanvasGroup", "alpha": 0.5}],
     "children": [
       {"name": "view", "rect": {"preset": "top-left", "pos": [10, 10], "size": [120, 60]},
        "components": [{"type": "ScrollView", "vertical": true, "horizontal": false}],
        "children": [{"name": "Content", "rect": {"preset": "top-stretch", "size": [0, 200]},
                      "children": [{"name": "deep", "rect": {"preset": "top-left", "pos": [4, 50], "size": [16, 16]},
                                    "components": [{"type": "Button", "bevel": true}]}]}]},
       {"name": "ok", "rect": {"preset": "bottom-right", "pos": [-10, -10], "size": [30, 16]},
        "components": [{"type": "Button", "bevel": true}]},
       {"name": "cancel", "rect": {"preset": "bottom-right", "pos": [-60, -10], "size": [30, 16]},
        "components": [{"type": "Button", "bevel": true}]}]}]})";

// What the layout pass gives one node.
struct Placed {
    // Names the node in a failure message and shows when two lists hold different nodes at the
    // same index.
    std::string path;
    // The touch rectangle is recorded apart from the drawn one because it also depends on
    // neighbouring buttons, so it can go stale while the drawn one is still right.
    Rect rect, touch;
    float unit;
    bool operator==(const Placed&) const = default;
};

// Appends a parent before its children, in sibling order, so equal trees give lists that can be
// compared index by index. Nothing is filtered out here by active state.
void Record(const Node& node, std::vector<Placed>& out) {
    out.push_back({node.Path(), node.ScreenRect(), node.TouchRect(), node.UnitScale()});
    for (auto& child : node.Children()) Record(*child, out);
}

// The test compares these strings, not the structs, so a mismatch prints the path and all the
// numbers. fmt writes a float with as many digits as it takes to tell it from its neighbours, so
// rounding hides no small difference.
std::string Describe(const Placed& p) {
    return fmt::format("{}: [{}, {}, {}, {}] touch [{}, {}, {}, {}] unit {}", p.path, p.rect.x, p.rect.y,
                       p.rect.w, p.rect.h, p.touch.x, p.touch.y, p.touch.w, p.touch.h, p.unit);
}

// The changes below reach into it from outside.
class LayoutPassTest : public EngineFixture {
public:
    using EngineFixture::engine;
    // Runs once from the test framework and again for each run of a change, so everything a change
    // can alter, screen size and density included, has to be set here.
    void SetUp() override {
        EngineFixture::SetUp();
        // Against the 1280 x 720 reference the width ratio is 1600 / 1280 = 1.25 and the height
        // ratio is 1, so the two axes ask for different scales.
        engine->SetScreen({1600, 720});
        engine->SetDensity(1.5f);
        screen = Instantiate("Screen", kScreen);
        ASSERT_NE(screen, nullptr) << (errors.empty() ? "" : errors.front());
        Frames();
        // The stacks settle: the outer one follows the one inside in the second pass.
        for (int pass = 0; pass < 3; ++pass) engine->Layout();
    }
    void TearDown() override { EngineFixture::TearDown(); }
    Node& At(const char* path) {
        Node* n = screen->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }
    // Belongs to the latest SetUp. A change has to look its nodes up through this or through its
    // own argument, and not keep them from one run to the next.
    Node* screen = nullptr;
};

// One entry of the table. It is applied to a freshly built screen in each of the two runs, so it
// should carry no state from one call to the next.
struct Change {
    const char* name;
    std::function<void(LayoutPassTest&, Node& screen)> apply;
};

// The tree takes ownership of the new node, and the pointer AddChild returns is used to finish it.
// The size is set through EditLayout, on a node that no earlier pass has placed.
void AddRow(LayoutPassTest&, Node& screen) {
    Node* row = screen.Find("left/stack")->AddChild(std::make_unique<Node>("row3"));
    row->EditLayout().sizeDelta = {0, 26};
    row->AddComponent<platform::Button>();
}

const Change kChanges[] = {
    {"nothing", [](LayoutPassTest&, Node&) {}},
    {"window moved",
     [](LayoutPassTest& t, Node&) {
         t.At("left").SetAnchoredPosition({90, 70});
     }},
    {"window resized",
     [](LayoutPassTest& t, Node&) {
         t.At("left").SetSizeDelta({300, 460});
     }},
    {"window scaled",
     [](LayoutPassTest& t, Node&) {
         t.At("right").SetLocalScale({0.8f, 0.8f, 1});
     }},
    {"scene object moved",
     [](LayoutPassTest& t, Node&) {
         t.At("left/panel/thing").SetLocalPosition({50, 10, 0});
     }},
    {"row grown",
     [](LayoutPassTest& t, Node&) {
         // With a padding of 2 and a spacing of 4, row1 starts at 2 + 30 + 4 = 36 in the stack;
         // growing row0 from 30 to 44 pushes it to 50, and the rows after it move by the same 14.
         t.At("left/stack/row0").SetSizeDelta({0, 44});
     }},
    {"button in the inner stack grown",
     [](LayoutPassTest& t, Node&) {
         // Grows b across the row's direction only: the height goes from 20 to 34 and the width
         // stays 20.
         t.At("left/stack/row1/b").SetSizeDelta({20, 34});
     }},
    {"row hidden", [](LayoutPassTest& t, Node&) { t.At("left/stack/row0").SetActive(false); }},
    {"inner button hidden", [](LayoutPassTest& t, Node&) { t.At("left/stack/row1/a").SetActive(false); }},
    {"rows reordered", [](LayoutPassTest& t, Node&) { t.At("left/stack/row2").SetSiblingIndex(0); }},
    {"row added", AddRow},
    {"row destroyed", [](LayoutPassTest& t, Node&) { t.At("left/stack/row0").Destroy(); }},
    {"button beside another destroyed", [](LayoutPassTest& t, Node&) { t.At("right/cancel").Destroy(); }},
    {"button moved to the other window",
     [](LayoutPassTest& t, Node&) { t.At("right/cancel").SetParent(&t.At("left/panel")); }},
    {"windows reordered", [](LayoutPassTest& t, Node&) { t.At("left").SetAsLastSibling(); }},
    {"button disabled",
     [](LayoutPassTest& t, Node&) { t.At("right/ok").GetComponent<platform::Button>()->SetEnabled(false); }},
    {"window lets presses through",
     [](LayoutPassTest& t, Node&) {
         // Sets no position or size, so a stale touch rectangle is what this case could bring to
         // light.
         t.At("right").GetComponent<platform::CanvasGroup>()->SetBlocksRaycasts(false);
     }},
    {"list scrolled",
     [](LayoutPassTest& t, Node&) {
         // The button "deep" spans 50 to 66 in a view 60 high, so its lowest 6 are clipped. Moved
         // up by 30 it spans 20 to 36 and lies wholly in view.
         t.At("right/view/Content").SetAnchoredPosition({0, -30});
     }},
    {"canvas match", [](LayoutPassTest&, Node& s) { s.GetComponent<platform::Canvas>()->SetMatch(1); }},
    {"canvas reference",
     [](LayoutPassTest&, Node& s) {
         // The ratios become 1600 / 1024 = 1.5625 and 720 / 768 = 0.9375, with the screen itself
         // unchanged.
         s.GetComponent<platform::Canvas>()->SetReferenceResolution({1024, 768});
     }},
    {"screen resized",
     [](LayoutPassTest& t, Node&) {
         t.engine->SetScreen({1280, 800});
     }},
    {"density", [](LayoutPassTest& t, Node&) { t.engine->SetDensity(2.5f); }},
};

// After each change the pass that lays out only what changed leaves every node where passes over every
// node put it from the same start: rectangle, unit scale and touch rectangle, in the pass right after the
// change and in the ones after it (a stack sized by a stack inside settles over two).
TEST_F(LayoutPassTest, LaysOutWhatAWholePassGives) {
    // Replays one change from a fresh start and returns a snapshot of the tree after each of three
    // passes.
    auto run = [this](const Change& change, bool whole) {
        // The framework has already called SetUp, or an earlier run has, so that state is taken
        // down first. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        change.apply(*this, *screen);
        Frames();  // what was destroyed goes
        std::vector<std::vector<Placed>> passes(3);
        for (auto& placed : passes) {
            // Size and density are read from the engine after the change, so the "screen resized"
            // and "density" cases reach the whole pass too.
            if (whole)
                platform::UiTree::LayoutWhole(Root(), engine->ScreenSize(), engine->Density());
            else
                engine->Layout();
            Record(Root(), placed);
        }
        return passes;
    };
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        const auto parts = run(change, false);
        const auto whole = run(change, true);
        // Comparing pass by pass, not just the final state, also catches a node that reaches its
        // right place one pass late.
        for (size_t pass = 0; pass < parts.size(); ++pass) {
            SCOPED_TRACE(fmt::format("pass {}", pass));
            // Must hold before the loop below, which uses one index for both lists. A mismatch
            // ends the test here, and the remaining changes are not tried.
            ASSERT_EQ(parts[pass].size(), whole[pass].size());
            for (size_t i = 0; i < parts[pass].size(); ++i)
                EXPECT_EQ(Describe(parts[pass][i]), Describe(whole[pass][i]));
        }
    }
}

}  // namespace
