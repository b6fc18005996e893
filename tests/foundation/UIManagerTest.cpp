/*
 * Checks how UIManager opens screens from templates, tracks them and closes them, together with
 * two small layout helpers for narrow screens and safe areas. Every manager test starts with a
 * fresh singleton, a canvas node and a desk node whose panel component registers itself as the
 * parent for desk windows. Opened screens join the managed list; a single Close takes effect in
 * the list after a frame, while CloseAllManagedUI empties it immediately. Failed openings must
 * leave no entry behind.
 */
#include <gtest/gtest.h>

#include "desk/DesktopPanel.h"
#include "foundation/UICanvasNarrowScreenAdapt.h"
#include "foundation/UIManager.h"
#include "foundation/UISafeArea.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"

using platform::Node;

namespace {
// Records the order in which screens are cleaned up.
std::vector<std::string> cleanedUp;
class UITestScreen : public UI {
protected:
    void OnDestroy() override {
        // The parent's name is noted before the base clean-up runs; a screen without a parent is
        // recorded as an empty string.
        cleanedUp.push_back(GetNode()->Parent() ? GetNode()->Parent()->Name() : "");
        UI::OnDestroy();
    }
};
REGISTER_COMPONENT(UITestScreen, UITestScreen) {}
// Registered as a component but without a template of the same name, so opening it by type has to
// fail.
class UIOtherScreen : public UI {};
REGISTER_COMPONENT(UIOtherScreen, UIOtherScreen) {}

class UIManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::Resources::SetRoot(SITTER_TEST_FIXTURES);
        // The reset comes before the desk panel is added, because the panel registers with the
        // manager and a later reset would lose that registration.
        UIManager::ResetInstanceForTests();
        canvas = NewNode("Canvas");
        desk = NewNode("Desk");
        desk->AddComponent<DesktopPanel>();
        UIManager::Instance().Init(canvas, "UI/");
    }
    void TearDown() override {
        // The base tear-down runs before the reset, so screens or a desk panel that go with the
        // scene still meet the manager they registered with.
        EngineFixture::TearDown();
        UIManager::ResetInstanceForTests();
    }
    // Gives a reference to the live list, so each call shows its current contents.
    std::vector<UI*>& Managed() { return UIManager::Instance().managedUI; }
    Node* canvas = nullptr;
    Node* desk = nullptr;
};

TEST_F(UIManagerTest, ScreensGoUnderTheCanvasOrTheDeskPanel) {
    auto* onCanvas = UIManager::Instance().ShowUI<UITestScreen>();
    auto* onDesk = UIManager::Instance().ShowUIDeskPanel<UITestScreen>();
    ASSERT_TRUE(onCanvas && onDesk);
    EXPECT_EQ(onCanvas->GetNode()->Parent(), canvas);
    EXPECT_EQ(onDesk->GetNode()->Parent(), desk);
    EXPECT_EQ(onCanvas->GetNode()->Name(), "UITestScreen");
    // The window keeps its own anchored position and size under the desk, while its local position
    // is zero.
    EXPECT_EQ(onDesk->GetNode()->Layout()->anchoredPosition, (platform::Vec2{10, 20}));
    EXPECT_EQ(onDesk->GetNode()->Layout()->sizeDelta, (platform::Vec2{300, 200}));
    EXPECT_EQ(onDesk->GetNode()->LocalPosition(), (platform::Vec3{0, 0, 0}));
}

TEST_F(UIManagerTest, TwoInstancesAreTrackedAndForgottenOneByOne) {
    auto* a = UIManager::Instance().ShowUI<UITestScreen>();
    auto* b = UIManager::Instance().ShowUI<UITestScreen>();
    ASSERT_NE(a, b);
    EXPECT_EQ(Managed().size(), 2u);
    a->Close();
    Frames(1);
    // Both screens are of one class, so the closed one must be removed by identity and not by
    // type.
    EXPECT_EQ(Managed(), (std::vector<UI*>{b}));
}

TEST_F(UIManagerTest, CloseAllEmptiesTheSetAtOnce) {
    // Closing with nothing open must be harmless.
    UIManager::Instance().CloseAllManagedUI();
    EXPECT_TRUE(Managed().empty());
    UIManager::Instance().ShowUI<UITestScreen>();
    UIManager::Instance().ShowUIDeskPanel("UITestScreen");
    UIManager::Instance().CloseAllManagedUI();
    EXPECT_TRUE(Managed().empty());
    // The nodes are destroyed only now, so their clean-up runs against a list that is already
    // empty and must not disturb it.
    Frames(1);
    EXPECT_TRUE(Managed().empty());
    EXPECT_EQ(canvas->ChildCount() + desk->ChildCount(), 0u);
}

TEST_F(UIManagerTest, CloseAllCleansUpInOpeningOrder) {
    // Each screen under a parent of its own, so the clean-up order can be read off.
    for (const char* name : {"First", "Second", "Third", "Fourth"}) {
        Node* parent = NewNode(name);
        ASSERT_TRUE(UIManager::Instance().ShowUI("UITestScreen", parent));
    }
    // The log is a global shared by the tests, so entries from earlier screens are dropped before
    // the closing is observed.
    cleanedUp.clear();
    UIManager::Instance().CloseAllManagedUI();
    Frames(1);
    EXPECT_EQ(cleanedUp, (std::vector<std::string>{"First", "Second", "Third", "Fourth"}));
}

TEST_F(UIManagerTest, FindOpenNamesTheOldestScreenOfAClass) {
    EXPECT_EQ(UIManager::Instance().FindOpen("UITestScreen"), nullptr);
    auto* first = UIManager::Instance().ShowUI<UITestScreen>();
    UIManager::Instance().ShowUIDeskPanel("UITestScreen");
    // The desk window opened later has the same class, yet the first one is returned.
    EXPECT_EQ(UIManager::Instance().FindOpen("UITestScreen"), first);
    EXPECT_EQ(UIManager::Instance().FindOpen("UIOtherScreen"), nullptr);
}

TEST_F(UIManagerTest, TheDeskPanelRegistersItselfAndLeaves) {
    EXPECT_EQ(UIManager::Instance().DeskPanel(), desk);
    desk->Destroy();
    Frames(1);
    // The manager must forget the destroyed panel, or the next desk window would be put under a
    // dead node.
    EXPECT_EQ(UIManager::Instance().DeskPanel(), nullptr);
    Node* parent = UIManager::Instance().ShowUIDeskPanel("UITestScreen")->GetNode()->Parent();
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->Parent(), nullptr) << "without a desk panel a window goes to the scene root";
}

TEST_F(UIManagerTest, MissingTemplateOrControllerYieldsNothingAndNoEntry) {
    // Three kinds of failure are covered: no template at all, a template without a UI controller,
    // and a template that cannot be built. Each returns null.
    EXPECT_EQ(UIManager::Instance().ShowUI("UIMissing", canvas), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "can't find ui UIMissing");
    EXPECT_EQ(UIManager::Instance().ShowUI<UIOtherScreen>(), nullptr) << "no template named UIOtherScreen";
    EXPECT_EQ(UIManager::Instance().ShowUI("UINoController", canvas), nullptr);
    EXPECT_EQ(UIManager::Instance().ShowUI("UIBroken", canvas), nullptr);
    EXPECT_TRUE(Managed().empty());
    // The message names the full path, with the "UI/" prefix given to Init in front of the screen
    // name.
    EXPECT_NE(errors.back().find("template UI/UIBroken"), std::string::npos) << errors.back();
}

TEST_F(UIManagerTest, SetAllButtonsEnableSkipsHiddenPanels) {
    auto* screen = UIManager::Instance().ShowUI<UITestScreen>();
    auto* visible = screen->GetNode()->Find("OnOk")->GetComponent<platform::Button>();
    auto* hidden = screen->GetNode()->Find("Hidden/OnHiddenOk")->GetComponent<platform::Button>();
    screen->SetAllButtonsEnable(false);
    EXPECT_FALSE(visible->Interactable());
    // The button under the hidden panel is passed over, so it stays interactable although the
    // whole screen was disabled.
    EXPECT_TRUE(hidden->Interactable());
}

// A screen size and the expected match value, where 0 follows the width and 1 the height.
struct AspectCase {
    float w, h;
    float match;
};
class NarrowScreenTest : public ::testing::TestWithParam<AspectCase> {};
TEST_P(NarrowScreenTest, WiderThanTheReferenceFollowsTheHeight) {
    const AspectCase& c = GetParam();
    EXPECT_EQ(UICanvasNarrowScreenAdapt::MatchFor({c.w, c.h}, 9, 16), c.match);
}
// The reference 9:16 is 0.5625. A 9:20 screen is 0.45 and gives 0; 4:5 is 0.8 and gives 1. The
// sizes 1080 x 1920 and 1440 x 2560 have exactly the reference ratio and must count as not wider,
// so rounding must not tip them to 1.
INSTANTIATE_TEST_SUITE_P(Screens, NarrowScreenTest,
                         ::testing::Values(AspectCase{9, 20, 0}, AspectCase{4, 5, 1}, AspectCase{9, 16, 0},
                                           AspectCase{1080, 1920, 0}, AspectCase{1440, 2560, 0},
                                           AspectCase{2340, 1080, 1}));

TEST_F(UIManagerTest, SafeAreaSizesTheNodeInLayoutUnits) {
    // A stretched node over a canvas scaled 1.5: the 1200x600 pixel safe area is 800x400 units.
    EXPECT_EQ(UISafeArea::SizeOffsetFor({1200, 600}, 1.5f, {853.333f, 480}).x, 800 - 853.333f);
    // The safe area leaves 40 pixels free on both the left and the right of the 1280-pixel screen.
    engine->SetScreen({1280, 720}, {40, 0, 1200, 720});
    Node* n =
        Instantiate("Safe", R"({"rect": {"preset": "stretch"}, "components": [{"type": "UISafeArea"}]})");
    engine->Layout();
    EXPECT_EQ(n->ScreenRect(), (platform::Rect{40, 0, 1200, 720}));
}

}  // namespace
