/*
 * Drives a fading window and draggable desktop icons through real scenes built from JSON, with a
 * counting component standing in for the program behind an icon. The fade test steps frames and
 * reads the alpha of the window's group until the window itself is gone. The icon tests queue
 * pointer events, run frames so that they are handled, then compare selection, click count and
 * screen position. Positions are read after a layout, and the numbers expected follow from the
 * sizes in the JSON.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/retro/DesktopIcon.h"
#include "platform/retro/WindowFade.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "tests/support/EngineFixture.h"

namespace {

class IconProbe : public platform::Component {
public:
    void OnOpen() { ++opened; }
    int opened = 0;
};
// Registration lets the JSON name this type and lets an icon's "onClick" reach the method as
// "IconProbe.OnOpen".
REGISTER_COMPONENT(IconProbe, IconProbe) {
    type.Handler("OnOpen", &IconProbe::OnOpen);
}

using T = platform::PointerEvent::Type;

class WindowFadeTest : public EngineFixture {};

TEST_F(WindowFadeTest, FadesInWhenShownAndOutBeforeItGoes) {
    platform::Node* win = Instantiate("Win", R"({"rect": {"size": [100, 100]},
        "components": [{"type": "WindowFade", "fadeIn": 0.2, "fadeOut": 0.2}]})");
    ASSERT_NE(win, nullptr);
    auto* fade = win->GetComponent<platform::WindowFade>();
    // The JSON lists only the fade, so the group found here was not asked for by the window's
    // description.
    auto* group = win->GetComponent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0);
    // Six frames reach about half of the 0.2 s fade, so it ends near the twelfth; ten more leave
    // some slack.
    Frames(6);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    Frames(10);
    EXPECT_EQ(group->alpha, 1);
    fade->FadeOut();
    EXPECT_FALSE(group->blocksRaycasts);  // no presses while it goes
    Frames(6);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    // Taken while the node still exists. Once the fade has ended, win, fade and group must not be
    // used; only the Ref can tell that the node is gone.
    platform::Ref<platform::Node> ref(win);
    Frames(10);
    EXPECT_FALSE(ref);
}

// Three icons on a 600 x 400 desktop: "OnOpen" at (10, 10) and two others below it, each 60 x 60.
class DesktopIconTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Doubled braces come out of fmt as single JSON braces. The last argument is either empty
        // or a whole extra "onClick" property with its leading comma, so both forms stay valid
        // JSON.
        auto icon = [](const char* name, int y, bool handler) {
            return fmt::format(
                R"({{"name": "{0}", "rect": {{"preset": "top-left", "pos": [10, {1}], "size": [60, 60]}},
                "components": [{{"type": "DesktopIcon"{2}}}],
                "children": [{{"name": "caption", "rect": {{"preset": "bottom-stretch", "size": [0, 16]}},
                               "components": [{{"type": "Label", "text": "{0}", "color": "#ffffff"}}]}}]}})",
                name, y, handler ? R"(, "onClick": "IconProbe.OnOpen")" : "");
        };
        std::string json = fmt::format(
            R"({{"components": [{{"type": "Canvas", "scaleWithScreen": false}}, {{"type": "IconProbe"}}],
                "children": [{{"name": "desk", "rect": {{"preset": "top-left", "size": [600, 400]}},
                               "children": [{0}, {1}, {2}]}}]}})",
            icon("OnOpen", 10, true), icon("second", 80, false), icon("third", 150, false));
        root = Instantiate("Desk", json);
        ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors.front());
        Frames();
        engine->Layout();
    }
    platform::DesktopIcon* Icon(const char* name) {
        return root->Find(std::string("desk/") + name)->GetComponent<platform::DesktopIcon>();
    }
    // A frame runs after each event, so a press, a move and a lift are handled one by one and not
    // as a batch.
    void Push(T type, platform::Vec2 p) {
        engine->Input().Push({type, p, 0, true});
        Frames();
    }
    int Opened() { return root->GetComponent<IconProbe>()->opened; }
    platform::Node* root = nullptr;
};

TEST_F(DesktopIconTest, TapSelectsOneIconAndFiresItsClick) {
    Tap({40, 110});
    EXPECT_TRUE(Icon("second")->Selected());
    EXPECT_EQ(Opened(), 0);
    Tap({40, 40});
    EXPECT_TRUE(Icon("OnOpen")->Selected());
    EXPECT_FALSE(Icon("second")->Selected());
    EXPECT_EQ(Opened(), 1);
    // The caption shows the selection.
    EXPECT_EQ(root->Find("desk/OnOpen/caption")->GetComponent<platform::Label>()->style.color,
              Icon("OnOpen")->selectedText);
}

TEST_F(DesktopIconTest, DragMovesTheIconInsideTheDesktopWithoutAClick) {
    Push(T::Down, {40, 40});
    Push(T::Move, {45, 42});  // below the threshold: not yet a drag
    EXPECT_FALSE(Icon("OnOpen")->Dragging());
    // The icon was grabbed 30 in from its corner on both axes, so the corner lands at (240 - 30,
    // 140 - 30) = (210, 110). The 5 x 2 move before the drag began is not lost.
    Push(T::Move, {240, 140});
    Push(T::Up, {240, 140});
    EXPECT_EQ(Opened(), 0);
    engine->Layout();
    EXPECT_EQ(root->Find("desk/OnOpen")->ScreenRect().x, 210);
    EXPECT_EQ(root->Find("desk/OnOpen")->ScreenRect().y, 110);
    // Past the desktop's corner it stops at the edge.
    Push(T::Down, {240, 140});
    // The furthest corner that keeps a 60 x 60 icon inside is (600 - 60, 400 - 60) = (540, 340).
    Push(T::Move, {2000, 2000});
    Push(T::Up, {2000, 2000});
    engine->Layout();
    EXPECT_EQ(root->Find("desk/OnOpen")->ScreenRect().x, 540);
    EXPECT_EQ(root->Find("desk/OnOpen")->ScreenRect().y, 340);
}

// Tries a tap and a full drag, since either could get past the lock by itself; an unlocked icon
// would end at x 300 - 30 = 270.
TEST_F(DesktopIconTest, LockedIconIgnoresTheFinger) {
    Icon("OnOpen")->SetInteractable(false);
    Tap({40, 40});
    Push(T::Down, {40, 40});
    Push(T::Move, {300, 300});
    Push(T::Up, {300, 300});
    EXPECT_FALSE(Icon("OnOpen")->Selected());
    EXPECT_EQ(Opened(), 0);
    engine->Layout();
    EXPECT_EQ(root->Find("desk/OnOpen")->ScreenRect().x, 10);
}

}  // namespace
