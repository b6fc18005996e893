#include <gtest/gtest.h>

#include "platform/ui/UiTree.h"
#include "tests/support/EngineFixture.h"

namespace {

// Counts the clicks of the left button.
class MarginProbe : public platform::Component {
public:
    void OnLeft() { ++left; }
    int left = 0;
};
REGISTER_COMPONENT(MarginProbe, MarginProbe) {
    type.Handler("OnLeft", &MarginProbe::OnLeft);
}

// At density 2 a finger is 96 pixels. A window with a small close button on its title bar and two small
// buttons 20 pixels apart, a second window just right of the first, a dialog below them whose content is
// one bring-to-front button under an OK button, and one pixel a layout unit.
constexpr const char* kScreen = R"({"components": [{"type": "Canvas", "scaleWithScreen": false}, {"type": "MarginProbe"}],
  "children": [
    {"name": "back", "rect": {"preset": "top-left", "pos": [100, 100], "size": [400, 300]},
     "components": [{"type": "Bevel", "style": "window"}],
     "children": [
       {"name": "titleBar", "rect": {"preset": "top-left", "pos": [4, 4], "size": [392, 22]},
        "components": [{"type": "TitleBar"}],
        "children": [{"name": "closeBtn", "rect": {"preset": "top-left", "pos": [370, 3], "size": [18, 16]},
                      "components": [{"type": "Button", "bevel": true}]}]},
       {"name": "panel", "rect": {"preset": "top-left", "pos": [4, 30], "size": [392, 266]},
        "components": [{"type": "Image", "color": "#c0c0c0"}]},
       {"name": "OnLeft", "rect": {"preset": "top-left", "pos": [100, 150], "size": [40, 30]},
        "components": [{"type": "Button", "bevel": true, "onClick": "MarginProbe.OnLeft"}]},
       {"name": "OnRight", "rect": {"preset": "top-left", "pos": [160, 150], "size": [40, 30]},
        "components": [{"type": "Button", "bevel": true}]}]},
    {"name": "front", "rect": {"preset": "top-left", "pos": [520, 100], "size": [200, 200]},
     "components": [{"type": "Bevel", "style": "window"}]},
    {"name": "dialog", "rect": {"preset": "top-left", "pos": [100, 450], "size": [300, 200]},
     "components": [{"type": "Bevel", "style": "window"}],
     "children": [
       {"name": "titleBar", "rect": {"preset": "top-left", "pos": [4, 4], "size": [292, 22]},
        "components": [{"type": "TitleBar"}],
        "children": [{"name": "closeBtn", "rect": {"preset": "top-left", "pos": [270, 3], "size": [18, 16]},
                      "components": [{"type": "Button", "bevel": true}]}]},
       {"name": "backdrop", "rect": {"preset": "top-left", "pos": [4, 28], "size": [292, 168]},
        "components": [{"type": "Button"}]},
       {"name": "OnOk", "rect": {"preset": "top-left", "pos": [100, 140], "size": [60, 24]},
        "components": [{"type": "Button", "bevel": true}]}]}]})";

class TouchMarginTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->SetDensity(2);
        screen = Instantiate("Screen", kScreen);
        ASSERT_NE(screen, nullptr) << (errors.empty() ? "" : errors.front());
        Frames();
        engine->Layout();
    }
    std::string HitName(platform::Vec2 p) {
        platform::Node* hit = platform::UiTree::HitTest(Root(), p);
        return hit ? hit->Name() : "nothing";
    }
    platform::Node* screen = nullptr;
};

struct MarginCase {
    const char* name;
    platform::Vec2 point;
    const char* want;
};

class TouchMarginCases : public TouchMarginTest, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(TouchMarginCases, PressReachesTheNearestControl) {
    EXPECT_EQ(HitName(GetParam().point), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchMarginCases,
    ::testing::Values(
        MarginCase{"OnTheCloseButton", {483, 115}, "closeBtn"},
        // The close button's margin reaches over the title bar it sits on, the window's own panel below
        // it and the empty desk above the window.
        MarginCase{"CloseMarginOverItsTitleBar", {440, 115}, "closeBtn"},
        MarginCase{"CloseMarginOverItsWindow", {483, 158}, "closeBtn"},
        MarginCase{"CloseMarginOverTheDesk", {483, 70}, "closeBtn"},
        MarginCase{"TitleBarAwayFromTheClose", {300, 115}, "titleBar"},
        // Never over another window drawn in front.
        MarginCase{"CloseMarginStopsAtAWindowInFront", {525, 115}, "front"},
        // Neighbours split the gap between them in the middle.
        MarginCase{"GapLeftOfTheMiddle", {249, 265}, "OnLeft"},
        MarginCase{"GapRightOfTheMiddle", {251, 265}, "OnRight"},
        MarginCase{"BelowTheLeftButton", {220, 310}, "OnLeft"},
        MarginCase{"PanelOutsideEveryMargin", {300, 350}, "panel"},
        // Cut short below by the dialog's backdrop, the close button and the title bar take their finger's
        // worth from the desk above the dialog.
        MarginCase{"DialogCloseMarginGrowsUp", {383, 405}, "closeBtn"},
        MarginCase{"DialogTitleBarMarginGrowsUp", {200, 405}, "titleBar"},
        // The OK button's margin reaches over the backdrop it is drawn on.
        MarginCase{"OkMarginOverTheBackdrop", {230, 625}, "OnOk"},
        MarginCase{"BackdropAwayFromTheOk", {150, 520}, "backdrop"},
        MarginCase{"DeskOutsideEveryMargin", {50, 600}, "nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchMarginTest, TouchRectanglesAreAFingerWideAndSplitBetweenNeighbours) {
    platform::Node* close = screen->Find("back/titleBar/closeBtn");
    platform::Node* left = screen->Find("back/OnLeft");
    platform::Node* right = screen->Find("back/OnRight");
    ASSERT_TRUE(close && left && right);
    const platform::Rect c = close->TouchRect();
    EXPECT_EQ(c, (platform::Rect{435, 67, 96, 96}));
    EXPECT_EQ(left->TouchRect().Right(), 250);
    EXPECT_EQ(right->TouchRect().x, 250);
    EXPECT_EQ(left->TouchRect().h, 96);
    // Cut at the middle of the 5 pixels above the backdrop, grown up to a whole finger.
    platform::Node* dialogClose = screen->Find("dialog/titleBar/closeBtn");
    ASSERT_TRUE(dialogClose);
    EXPECT_EQ(dialogClose->TouchRect().Bottom(), 475.5f);
    EXPECT_EQ(dialogClose->TouchRect().h, 96);
    // A node that is no control keeps its own rectangle.
    platform::Node* panel = screen->Find("back/panel");
    EXPECT_EQ(panel->TouchRect(), panel->ScreenRect());
}

TEST_F(TouchMarginTest, APressAndReleaseInTheMarginClicks) {
    auto* probe = screen->GetComponent<MarginProbe>();
    Tap({220, 305});
    EXPECT_EQ(probe->left, 1);
    // Released past the margin: no click.
    engine->Input().Push({platform::PointerEvent::Type::Down, {220, 305}, 0, true});
    Frames();
    engine->Input().Push({platform::PointerEvent::Type::Up, {220, 330}, 0, true});
    Frames();
    EXPECT_EQ(probe->left, 1);
}

}  // namespace
