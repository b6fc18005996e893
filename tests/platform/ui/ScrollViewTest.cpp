/*
 * Builds a scrolling list from JSON and checks where its offset may go, set from code or by
 * pointer drags. A test gets a laid-out tree from Make, takes the view from it, then sets offsets
 * or drags and reads the result back. Drag points are screen pixels, so they depend on the
 * geometry in Make. The first row's button reports to the probe on the root, which shows whether a
 * gesture still counted as a click.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/EngineFixture.h"

namespace {

class ScrollProbe : public platform::Component {
public:
    void OnItem() { ++clicks; }
    int clicks = 0;
};
REGISTER_COMPONENT(ScrollProbe, ScrollProbe) {
    // Make's JSON names this handler as "ScrollProbe.OnItem", so the two strings must change
    // together.
    type.Handler("OnItem", &ScrollProbe::OnItem);
}

// A 200 x 100 viewport at (100, 100) over a stack of `items` rows of 40, the first holding a button.
class ScrollViewTest : public EngineFixture {
protected:
    platform::Node* Make(int items, bool vertical = true) {
        std::string rows;
        for (int i = 0; i < items; ++i) {
            if (i) rows += ",";
            // fmt turns doubled braces into single ones. The button text goes in as an argument,
            // which fmt does not parse again, so its braces stay single.
            rows += fmt::format(
                R"({{"name": "row{0}", "rect": {{"preset": "top-stretch", "size": [0, 40]}}{1}}})", i,
                i == 0 ? R"(, "children": [{"name": "OnItem", "rect": {"preset": "stretch"},
                                          "components": [{"type": "Button", "onClick": "ScrollProbe.OnItem"}]}])"
                       : "");
        }
        // Content starts 0 high and fitContent grows it to its rows, 200 for five. Exactly one
        // axis scrolls.
        std::string json = fmt::format(
            R"({{"components": [{{"type": "Canvas", "scaleWithScreen": false}}, {{"type": "ScrollProbe"}}],
                "children": [{{"name": "view", "rect": {{"preset": "top-left", "pos": [100, 100], "size": [200, 100]}},
                  "components": [{{"type": "ScrollView", "vertical": {1}, "horizontal": {2}}}],
                  "children": [{{"name": "Content", "rect": {{"preset": "top-stretch", "size": [0, 0]}},
                    "components": [{{"type": "LayoutGroup", "fitContent": true}}], "children": [{0}]}}]}}]}})",
            rows, vertical ? "true" : "false", vertical ? "false" : "true");
        platform::Node* root = Instantiate("List", json);
        // ASSERT_NE needs a function returning void, so a failed load is recorded here and the
        // null root is returned.
        EXPECT_NE(root, nullptr) << (errors.empty() ? "" : errors.front());
        Frames();
        engine->Layout();
        return root;
    }
    platform::ScrollView* View(platform::Node* root) {
        return root->Find("view")->GetComponent<platform::ScrollView>();
    }
    // Each event gets its own Frames() call, so the moves arrive one by one: 60 pixels in 10 steps
    // are moves of 6.
    void Drag(platform::Vec2 from, platform::Vec2 to, int steps = 10) {
        using T = platform::PointerEvent::Type;
        engine->Input().Push({T::Down, from, 0, true});
        Frames();
        for (int i = 1; i <= steps; ++i) {
            // The last t is 1, so the pointer is already at `to` before the release.
            float t = float(i) / steps;
            engine->Input().Push(
                {T::Move, {platform::Lerp(from.x, to.x, t), platform::Lerp(from.y, to.y, t)}, 0, true});
            Frames();
        }
        engine->Input().Push({T::Up, to, 0, true});
        Frames();
    }
};

TEST_F(ScrollViewTest, OffsetIsClampedToTheContent) {
    platform::Node* root = Make(5);  // 200 high in a 100 high view
    auto* view = View(root);
    EXPECT_EQ(view->MaxScroll().y, 100);
    struct Case {
        float set, want;
    };
    // Below the range, above it and exactly on its end: -20 gives 0, 500 gives 100.
    for (Case c : {Case{50, 50}, Case{-20, 0}, Case{500, 100}, Case{100, 100}}) {
        view->SetScrollOffset({0, c.set});
        EXPECT_EQ(view->ScrollOffset().y, c.want) << "set " << c.set;
    }
    view->SetNormalizedPosition(0.25f);
    EXPECT_EQ(view->ScrollOffset().y, 25);
    EXPECT_FLOAT_EQ(view->NormalizedPosition(), 0.25f);
    // The content moves up by the offset.
    engine->Layout();
    EXPECT_EQ(root->Find("view/Content")->ScreenRect().y, 100 - 25);
}

TEST_F(ScrollViewTest, ContentThatFitsDoesNotScroll) {
    platform::Node* root = Make(2);  // 80 high in a 100 high view
    auto* view = View(root);
    view->SetScrollOffset({0, 30});
    EXPECT_EQ(view->ScrollOffset().y, 0);
    // The scroll range is 0 here, and the position must still be 0, not the NaN of 0 / 0.
    EXPECT_EQ(view->NormalizedPosition(), 0);
    Drag({200, 190}, {200, 110});
    EXPECT_EQ(view->ScrollOffset().y, 0);
}

TEST_F(ScrollViewTest, ShrinkingContentPullsTheOffsetBack) {
    platform::Node* root = Make(6);  // max 140
    auto* view = View(root);
    view->SetScrollOffset({0, 140});
    // Three rows of 40 remain, so the range drops from 140 to 120 - 100 = 20.
    for (int i = 5; i >= 3; --i) root->Find("view/Content/row" + std::to_string(i))->Destroy();
    Frames();
    engine->Layout();
    Frames();
    EXPECT_EQ(view->MaxScroll().y, 20);
    EXPECT_EQ(view->ScrollOffset().y, 20);
}

TEST_F(ScrollViewTest, DragScrollsAndCancelsTheButtonPress) {
    platform::Node* root = Make(5);
    auto* view = View(root);
    auto* probe = root->GetComponent<ScrollProbe>();
    // Starts on the first row's button, moves up 60 pixels: the list follows after the threshold.
    Drag({200, 120}, {200, 60});
    // The bounds leave room for the pixels used up before the drag starts.
    EXPECT_GT(view->ScrollOffset().y, 40);
    EXPECT_LE(view->ScrollOffset().y, 60);
    EXPECT_EQ(probe->clicks, 0);
    // A small wobble below the threshold still clicks.
    view->SetScrollOffset({0, 0});
    Drag({200, 120}, {200, 116}, 2);
    EXPECT_EQ(view->ScrollOffset().y, 0);
    EXPECT_EQ(probe->clicks, 1);
    // A disabled button does not stop the list from following the finger.
    view->SetScrollOffset({0, 0});
    root->Find("view/Content/row0/OnItem")->GetComponent<platform::Button>()->SetInteractable(false);
    Drag({200, 120}, {200, 60});
    EXPECT_GT(view->ScrollOffset().y, 40);
    // `clicks` is never reset, so 1 is still the click from the wobble.
    EXPECT_EQ(probe->clicks, 1);
    // Dragging far past the end stops there.
    Drag({200, 190}, {200, -400}, 20);
    EXPECT_EQ(view->ScrollOffset().y, 100);
}

TEST_F(ScrollViewTest, HorizontalListIgnoresVerticalMoves) {
    platform::Node* root = Make(5, false);
    auto* view = View(root);
    Drag({200, 190}, {200, 110});
    EXPECT_EQ(view->ScrollOffset().y, 0);
    EXPECT_EQ(view->ScrollOffset().x, 0);
    // The content is taller than the view, yet a switched-off axis has no range.
    EXPECT_EQ(view->MaxScroll().y, 0);
}

}  // namespace
