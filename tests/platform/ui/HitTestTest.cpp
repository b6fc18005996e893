#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTree.h"
#include "tests/support/EngineFixture.h"

namespace {

// Counts the clicks of the buttons bound to it.
class HitProbe : public platform::Component {
public:
    void OnBack() { ++back; }
    void OnFront() { ++front; }
    int back = 0, front = 0;
};
REGISTER_COMPONENT(HitProbe, HitProbe) {
    type.Handler("OnBack", &HitProbe::OnBack);
    type.Handler("OnFront", &HitProbe::OnFront);
}

// Two buttons over the same spot: "OnBack" first (drawn below), "OnFront" after it. Each case changes the
// front button's surroundings and says which one the press at the centre reaches.
struct HitCase {
    const char* name;
    const char* wrapperRect;  // the front button's wrapper node
    const char* wrapperExtras;
    const char* wrapperComponents;
    const char* frontRect;  // the front button, inside its wrapper
    int wantBack, wantFront;
};
constexpr const char* kSameSpot = R"({"preset": "top-left", "pos": [100, 100], "size": [200, 100]})";
constexpr const char* kFill = R"({"preset": "stretch"})";

class HitTestOrder : public EngineFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTestOrder, PressReachesTheRightButton) {
    const HitCase& c = GetParam();
    std::string json =
        std::string(R"({"components": [{"type": "Canvas", "scaleWithScreen": false}, {"type": "HitProbe"}],
      "children": [
        {"name": "OnBack", "rect": {"preset": "top-left", "pos": [100, 100], "size": [200, 100]},
         "components": [{"type": "Button", "onClick": "HitProbe.OnBack"}]},
        {"name": "wrapper", "rect": )") +
        c.wrapperRect + "," + c.wrapperExtras + R"( "components": [)" + c.wrapperComponents + R"(],
         "children": [{"name": "OnFront", "rect": )" +
        c.frontRect + R"(,
                       "components": [{"type": "Button", "onClick": "HitProbe.OnFront"}]}]}]})";
    platform::Node* root = Instantiate("HitScreen", json);
    ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors.front());
    auto* probe = root->GetComponent<HitProbe>();
    Tap({200, 150});
    EXPECT_EQ(probe->back, c.wantBack);
    EXPECT_EQ(probe->front, c.wantFront);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestOrder,
    ::testing::Values(
        HitCase{"FrontMostWins", kSameSpot, "", "", kFill, 0, 1},
        HitCase{"HiddenNodeTakesNoPress", kSameSpot, R"("active": false,)", "", kFill, 1, 0},
        HitCase{"NoRaycastsGroupLetsPressesThrough", kSameSpot, "",
                R"({"type": "CanvasGroup", "blocksRaycasts": false})", kFill, 1, 0},
        // The front button lies over the spot, but outside its clipping parent's rectangle.
        HitCase{"ClippedNodeTakesNoPress", R"({"preset": "top-left", "pos": [400, 400], "size": [10, 10]})",
                "", R"({"type": "ScrollView"})",
                R"({"preset": "top-left", "pos": [-300, -300], "size": [200, 100]})", 1, 0},
        HitCase{"UnclippedNodeOutsideItsParentTakesThePress",
                R"({"preset": "top-left", "pos": [400, 400], "size": [10, 10]})", "", "",
                R"({"preset": "top-left", "pos": [-300, -300], "size": [200, 100]})", 0, 1},
        // A non-interactable group still catches the press (it lies in front) but its buttons do nothing.
        HitCase{"NonInteractableGroupSwallowsTheClick", kSameSpot, "",
                R"({"type": "CanvasGroup", "interactable": false})", kFill, 0, 0},
        HitCase{"TransparentGroupStillTakesPresses", kSameSpot, "", R"({"type": "CanvasGroup", "alpha": 0})",
                kFill, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class CanvasGroupTest : public EngineFixture {};

TEST_F(CanvasGroupTest, NonInteractableGroupMakesButtonsLookDisabled) {
    platform::Node* root =
        Instantiate("Screen", R"({"components": [{"type": "Canvas"}, {"type": "CanvasGroup"}],
        "children": [{"name": "OnBack", "rect": {"size": [50, 20]}, "components": [{"type": "Button"}]}]})");
    ASSERT_NE(root, nullptr);
    auto* button = root->Find("OnBack")->GetComponent<platform::Button>();
    auto* group = root->GetComponent<platform::CanvasGroup>();
    EXPECT_TRUE(button->IsInteractableInHierarchy());
    group->SetInteractable(false);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(button->IsInteractableInHierarchy());
    EXPECT_EQ(button->StateTint(), button->disabledTint);
}

}  // namespace

namespace {

// A dialog button that closes its dialog when clicked.
class ClosingProbe : public platform::Component {
public:
    void OnConfirm() {
        ++confirms;
        GetNode()->FindDescendant("dialog")->Destroy();
    }
    int confirms = 0;
};
REGISTER_COMPONENT(ClosingProbe, ClosingProbe) {
    type.Handler("OnConfirm", &ClosingProbe::OnConfirm);
}

class ClosingDialogTest : public EngineFixture {};

// Two quick taps that arrive within one frame: the first closes the dialog, so the second cannot confirm
// it again.
TEST_F(ClosingDialogTest, AClosedDialogTakesNoSecondPressInTheSameFrame) {
    platform::Node* root =
        Instantiate("Screen", R"({"components": [{"type": "Canvas", "scaleWithScreen": false},
        {"type": "ClosingProbe"}], "children": [{"name": "dialog", "rect": {"preset": "stretch"}, "children": [
        {"name": "OnConfirm", "rect": {"preset": "top-left", "pos": [100, 100], "size": [200, 100]},
         "components": [{"type": "Button", "onClick": "ClosingProbe.OnConfirm"}]}]}]})");
    ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors.front());
    Frames(1);
    using T = platform::PointerEvent::Type;
    for (T type : {T::Down, T::Up, T::Down, T::Up}) engine->Input().Push({type, {200, 150}, 0, true});
    Frames(1);
    EXPECT_EQ(root->GetComponent<ClosingProbe>()->confirms, 1);
}

}  // namespace
