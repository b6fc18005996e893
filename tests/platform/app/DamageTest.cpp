// Redrawing only what changed gives the same picture as redrawing everything.
#include <functional>
#include <vector>

#include "platform/retro/DesktopIcon.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "tests/support/OffscreenFixture.h"

using namespace platform;

namespace {

struct Change {
    const char* name;
    std::function<void(Node& desk)> apply;
    bool small;  // only a part of the screen is drawn again
};

class DamageTest : public OffscreenFixture, public ::testing::WithParamInterface<Change> {};

const char* kDesk =
    R"({"components": [{"type": "Canvas", "scaleWithScreen": false}, {"type": "Image", "color": "#008080"}],
  "children": [
    {"name": "clock", "rect": {"preset": "bottom-right", "pos": [-8, -8], "size": [60, 20]},
     "components": [{"type": "Bevel", "style": "sunken"}],
     "children": [{"name": "time", "rect": {"preset": "stretch"},
                   "components": [{"type": "Label", "text": "12:00", "size": 13, "align": "center"}]}]},
    {"name": "w1", "rect": {"preset": "top-left", "pos": [20, 20], "size": [220, 140]},
     "components": [{"type": "Bevel", "style": "window"}, {"type": "CanvasGroup"}],
     "children": [{"name": "bar1", "rect": {"preset": "top-left", "pos": [4, 4], "size": [212, 16]},
                   "components": [{"type": "TitleBar"}]},
                  {"name": "title", "rect": {"preset": "top-left", "pos": [6, 6], "size": [200, 20]},
                   "components": [{"type": "Label", "text": "First window", "size": 14}]},
                  {"name": "logo", "rect": {"preset": "top-left", "pos": [10, 40], "size": [32, 32]},
                   "components": [{"type": "Image", "sprite": "Desktop/start_logo"}]},
                  {"name": "note", "rect": {"preset": "top-left", "pos": [27, 44], "size": [60, 20]},
                   "components": [{"type": "Label", "text": "A", "size": 14}]}]},
    {"name": "w2", "rect": {"preset": "top-left", "pos": [160, 90], "size": [240, 160]},
     "components": [{"type": "Bevel", "style": "window"}],
     "children": [{"name": "bar2", "rect": {"preset": "top-left", "pos": [4, 4], "size": [232, 16]},
                   "components": [{"type": "TitleBar"}]},
                  {"name": "text", "rect": {"preset": "top-left", "pos": [8, 8], "size": [220, 20]},
                   "components": [{"type": "Label", "text": "Second", "size": 14}]}]},
    {"name": "tabs", "rect": {"preset": "top-left", "pos": [420, 20], "size": [200, 20]},
     "components": [{"type": "ToggleGroup"}],
     "children": [{"name": "tab1", "rect": {"preset": "top-left", "size": [60, 20]},
                   "components": [{"type": "Toggle", "style": "tab", "group": "tabs", "isOn": true}]},
                  {"name": "tab2", "rect": {"preset": "top-left", "pos": [64, 0], "size": [60, 20]},
                   "components": [{"type": "Toggle", "style": "tab", "group": "tabs"}]}]},
    {"name": "list", "include": "UI/Parts/ScrollList", "rect": {"preset": "top-left", "pos": [420, 60], "size": [200, 100]},
     "set": {"viewport/Content": {"children": [
       {"name": "a", "rect": {"preset": "top-stretch", "size": [0, 30]}, "components": [{"type": "Label", "text": "a"}]},
       {"name": "b", "rect": {"preset": "top-stretch", "size": [0, 30]}, "components": [{"type": "Label", "text": "b"}]},
       {"name": "c", "rect": {"preset": "top-stretch", "size": [0, 30]}, "components": [{"type": "Label", "text": "c"}]},
       {"name": "d", "rect": {"preset": "top-stretch", "size": [0, 30]}, "components": [{"type": "Label", "text": "d"}]},
       {"name": "e", "active": false, "rect": {"preset": "top-stretch", "size": [0, 30]},
        "components": [{"type": "Label", "text": "e"}]}]}}},
    {"name": "ok", "rect": {"preset": "top-left", "pos": [420, 180], "size": [60, 20]},
     "components": [{"type": "Button", "bevel": true}],
     "children": [{"name": "label", "rect": {"preset": "stretch"},
                   "components": [{"type": "Label", "text": "Go on now", "size": 14, "align": "center"}]}]},
    {"name": "icon", "rect": {"preset": "top-left", "pos": [420, 220], "size": [80, 50]},
     "components": [{"type": "DesktopIcon"}],
     "children": [{"name": "picture", "rect": {"preset": "top", "pos": [0, 2], "size": [32, 32]},
                   "components": [{"type": "Image", "sprite": "Desktop/start_logo", "pixelArt": true}]},
                  {"name": "caption", "rect": {"preset": "top-stretch", "pos": [0, 36], "size": [0, 14]},
                   "components": [{"type": "Label", "text": "Hardware Shop", "size": 13, "align": "center",
                                   "wrap": true}]}]},
    {"name": "long", "rect": {"preset": "top-left", "pos": [20, 300], "size": [60, 16]},
     "components": [{"type": "Label", "text": "A caption that runs on", "size": 14}]},
    {"name": "pop", "active": false, "rect": {"preset": "top-left", "pos": [50, 310], "size": [100, 60]},
     "components": [{"type": "Bevel", "style": "window"}]}]})";

TEST_P(DamageTest, APartialRedrawMatchesAFullOne) {
    const Change& c = GetParam();
    Node* desk = Instantiate("Desk", kDesk);
    ASSERT_NE(desk, nullptr);
    Frames(2);
    engine->Draw(true);
    EXPECT_TRUE(engine->DrawnRects().empty());
    c.apply(*desk);
    Frames(1);
    ASSERT_TRUE(engine->Draw());
    float area = 0;
    for (const Rect& r : engine->DrawnRects()) area += r.w * r.h;
    if (c.small) {
        EXPECT_FALSE(engine->DrawnRects().empty());
        EXPECT_LT(area, 640 * 400 / 4);
    }
    std::vector<uint32_t> partial = Pixels();
    engine->Draw(true);
    std::vector<uint32_t> full = Pixels();
    size_t differ = 0;
    for (size_t i = 0; i < full.size(); ++i) differ += partial[i] != full[i];
    EXPECT_EQ(differ, 0u) << "pixels that a partial redraw got wrong";
    EXPECT_FALSE(engine->Draw()) << "nothing changed since";
    EXPECT_TRUE(errors.empty());
}

Label* LabelAt(Node& desk, const char* name) {
    return desk.FindDescendant(name)->GetComponent<Label>();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DamageTest,
    ::testing::Values(
        // A picture that a redrawn rectangle cuts is drawn where the whole picture puts it.
        Change{"TextOverHalfAPicture", [](Node& d) { LabelAt(d, "note")->SetText("B"); }, true},
        // What a component draws beyond its rectangle is drawn again with it.
        Change{"TabSwitched", [](Node& d) { d.FindDescendant("tab2")->GetComponent<Toggle>()->SetIsOn(true); },
               true},
        Change{"LongTextOnAButtonGreyed",
               [](Node& d) { d.FindDescendant("ok")->GetComponent<Button>()->SetInteractable(false); }, true},
        Change{"IconWithALongCaptionSelected",
               [](Node& d) { d.FindDescendant("icon")->GetComponent<DesktopIcon>()->SetSelected(true); }, true},
        // A window drawn in front of part of a text: the text's part beyond its box stays.
        Change{"WindowOpensBesideLongText", [](Node& d) { d.FindDescendant("pop")->SetActive(true); }, true},
        // A scroll bar's thumb follows its list.
        Change{"ListScrolled",
               [](Node& d) { d.FindDescendant("viewport")->GetComponent<ScrollView>()->SetScrollOffset({0, 30}); },
               true},
        Change{"ListGrew", [](Node& d) { d.FindDescendant("e")->SetActive(true); }, true},
        Change{"ClockText", [](Node& d) { LabelAt(d, "time")->SetText("12:01"); }, true},
        Change{"TextUnderAWindow", [](Node& d) { LabelAt(d, "title")->SetText("Renamed"); }, true},
        Change{
            "TextTooLongForItsBox",
            [](Node& d) { LabelAt(d, "title")->SetText("First window, renamed at a length it can't hold"); },
            false},
        Change{"WindowMoved",
               [](Node& d) {
                   d.FindDescendant("w2")->SetAnchoredPosition({172, 97});
               },
               true},
        Change{"WindowHidden", [](Node& d) { d.FindDescendant("w2")->SetActive(false); }, true},
        Change{"WindowClosed", [](Node& d) { d.FindDescendant("w1")->Destroy(); }, true},
        Change{"WindowToTheFront", [](Node& d) { d.FindDescendant("w1")->SetSiblingIndex(2); }, true},
        Change{"WindowFading",
               [](Node& d) { d.FindDescendant("w1")->GetComponent<CanvasGroup>()->SetAlpha(0.5f); }, true},
        Change{"PictureHidden", [](Node& d) { d.FindDescendant("logo")->SetActive(false); }, true},
        Change{"ScreenResized",
               [](Node&) {
                   Runtime::Get().SetScreen({640, 400}, {0, 0, 600, 400});
               },
               false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
