/*
 * Checks the processor offer text on its own, then drives the two hardware windows through a
 * launched desktop by tapping icons and reading nodes back. The fixture opens the computer window
 * with a chosen saved processor id and keeps its component for the tests that need it. Window
 * tests must launch first and tap second, because the nodes they look up come from those taps. The
 * placement tests reuse the same fixture with a screen size as parameter and compare screen
 * rectangles after a layout pass.
 */
#include "hardware/UIHardwareShop.h"
#include "hardware/UIMyComputer.h"
#include "model/ConfigHardwareCPU.h"
#include "support/DesktopFixture.h"

namespace {

// One table row: the two inputs that decide the second line of an offer, and the full text
// expected from them.
struct OfferCase {
    int pr, frequency;
    const char* text;
};

class OfferTextTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferTextTest, RatedProcessorsShowTheirRating) {
    ConfigHardwareCPU row;
    row.company = "AMD";
    row.brand = "K5";
    // Company and brand stay fixed, so a difference between rows can come only from pr and
    // frequency.
    row.pr = GetParam().pr;
    row.frequency = GetParam().frequency;
    EXPECT_EQ(UIHardwareShop_CPUItem::OfferText(row), GetParam().text);
}

// The number shown is the frequency in all three rows; pr picks the wording around it. With pr 1
// and 133 the line is "PR 133", while pr 0 with 100 gives "100 MHz". The row with pr 2 still
// expects "75 MHz", so a plain test for a nonzero pr would fail here.
INSTANTIATE_TEST_SUITE_P(Rows, OfferTextTest,
                         ::testing::Values(OfferCase{1, 133, "AMD K5\nPR 133\n(To be continued...)"},
                                           OfferCase{0, 100, "AMD K5\n100 MHz\n(To be continued...)"},
                                           OfferCase{2, 75, "AMD K5\n75 MHz\n(To be continued...)"}));

class HardwareWindowsTest : public DesktopFixture {
protected:
    // Puts the processor id in the saved data before the desktop starts, so the window reads it on
    // opening. The frame after the tap comes before the lookup, and the lookup result is used
    // without a null check, so a window that did not open crashes here rather than failing an
    // expectation.
    void LaunchWithCpu(int cpu) {
        Launch({{"Version", "2.34"}, {"HardwareData_cpu", cpu}});
        TapNode(Icon("OnBtnMyComputer"));
        Frames(1);
        computer = main->FindDescendant("UIMyComputer")->GetComponent<UIMyComputer>();
    }
    UIMyComputer* computer = nullptr;
};

TEST_F(HardwareWindowsTest, MyComputerListsTheSavedProcessor) {
    // A rated processor is shown by its clock rate here.
    LaunchWithCpu(11);
    EXPECT_EQ(computer->info->Text(),
              "AMD K5 Processor 133 MHz\nSocket 7 Mainboard\nVIA Apollo VT chipset\n16MB DDR SDRAM\n");
}

TEST_F(HardwareWindowsTest, MyComputerWithAnUnknownProcessorShowsTheFixedPartsOnly) {
    LaunchWithCpu(7);
    // The processor line is left out whole, with no blank line in its place, and the missing row
    // is not logged as an error.
    EXPECT_EQ(computer->info->Text(), "Socket 7 Mainboard\nVIA Apollo VT chipset\n16MB DDR SDRAM\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(HardwareWindowsTest, TheShopFillsItsOffersAndSwitchesPages) {
    Launch({{"Version", "2.34"}});
    TapNode(Icon("OnBtnHardwareShop"));
    UIHardwareShop* shop = UIHardwareShop::Instance;
    ASSERT_NE(shop, nullptr);
    // Asserted rather than expected, because the lines below index up to item 2.
    ASSERT_EQ(shop->cpuItems.size(), 3u);
    EXPECT_EQ(shop->cpuItems[0]->image->sprite, "Hardware/cpu_pentium_133");
    EXPECT_EQ(shop->cpuItems[1]->text->Text(), "AMD K5\nPR 133\n(To be continued...)");
    EXPECT_EQ(shop->cpuItems[2]->text->Text(), "Intel Pentium MMX\n166 MHz\n(To be continued...)");
    // Reads both pages again at each call, so one lambda serves before and after the taps. The
    // pair makes sure that showing one page also hides the other.
    auto shown = [&] { return std::pair{shop->pages[0]->ActiveSelf(), shop->pages[1]->ActiveSelf()}; };
    EXPECT_EQ(shown(), std::pair(true, false));
    TapNode(main->FindDescendant("OnCategoryMemory"));
    EXPECT_EQ(shown(), std::pair(false, true));
    TapNode(main->FindDescendant("OnCategoryCPU"));
    EXPECT_EQ(shown(), std::pair(true, false));
}

TEST_F(HardwareWindowsTest, AnOfferWithoutATableRowKeepsTheTemplatesPictureAndLabel) {
    // Builds a lone item outside the shop, with a picture and label of its own, so that whatever
    // SetInfo leaves alone can be recognised afterwards.
    platform::Node* node =
        Instantiate("Item", R"({"components": [{"type": "UIHardwareShop_CPUItem", "image": "image",
        "text": "text"}], "children": [
        {"name": "image", "rect": {"size": [40, 40]}, "components": [{"type": "Image", "sprite": "Hardware/cpu_blank"}]},
        {"name": "text", "components": [{"type": "Label", "text": "Processor"}]}]})");
    auto* item = node->GetComponent<UIHardwareShop_CPUItem>();
    item->SetInfo(7);
    EXPECT_EQ(item->image->sprite, "Hardware/cpu_blank");
    // The size is checked as well as the sprite: an id without a row must not resize the picture
    // either.
    EXPECT_EQ(item->image->GetNode()->Layout()->sizeDelta, (platform::Vec2{40, 40}));
    EXPECT_EQ(item->text->Text(), "Processor");
    // The same item then takes an id that has a row, which shows that the earlier miss does not
    // leave it stuck on the template's content.
    item->SetInfo(10);
    EXPECT_EQ(item->image->sprite, "Hardware/cpu_pentium_133");
    EXPECT_EQ(item->text->Text(), "Intel Pentium\n133 MHz\n(To be continued...)");
}

TEST_F(HardwareWindowsTest, APressOnAWindowBringsItToTheFront) {
    Launch({{"Version", "2.34"}});
    TapNode(Icon("OnBtnMyComputer"));
    TapNode(Icon("OnBtnHardwareShop"));
    platform::Node* computerNode = main->FindDescendant("UIMyComputer");
    platform::Node* panel = computerNode->Parent();
    // The last child of the panel is the front window. The shop was opened second, so it has to be
    // in front here, or the press below would prove nothing.
    ASSERT_EQ(panel->Child(panel->ChildCount() - 1)->Name(), "UIHardwareShop");
    // A press inside the window, below its title bar.
    platform::Rect r = computerNode->ScreenRect();
    Tap({r.x + 12, r.y + 60});
    Frames(1);
    EXPECT_EQ(panel->Child(panel->ChildCount() - 1), computerNode);
}

class WindowPlacementTest : public HardwareWindowsTest,
                            public ::testing::WithParamInterface<platform::Vec2> {};

TEST_P(WindowPlacementTest, BothWindowsFitBesideEachOtherAndTheHint) {
    // Opened together, neither window hides the other's text or the start-server hint, on any screen shape.
    engine->SetScreen(GetParam());
    Launch({{"Version", "2.34"}});
    desktop->CheckStartServerHint();
    TapNode(Icon("OnBtnMyComputer"));
    TapNode(Icon("OnBtnHardwareShop"));
    // Brings the rectangles up to date after the taps; they are read straight afterwards with no
    // frame in between.
    engine->Layout();
    platform::Rect computer = main->FindDescendant("UIMyComputer")->ScreenRect();
    platform::Rect shop = main->FindDescendant("UIHardwareShop")->ScreenRect();
    platform::Rect hint = main->FindDescendant("HintLeftBottom")->FindDescendant("bubble")->ScreenRect();
    platform::Rect area = main->FindDescendant("DesktopPanel")->ScreenRect();
    // Width times height is the shared area, so windows that merely touch along an edge still
    // pass.
    EXPECT_EQ(computer.Intersect(shop).w * computer.Intersect(shop).h, 0);
    EXPECT_EQ(computer.Intersect(hint).w * computer.Intersect(hint).h, 0);
    EXPECT_EQ(shop.Intersect(hint).w * shop.Intersect(hint).h, 0);
    for (const platform::Rect& window : {computer, shop}) {
        // The hundredth of a unit absorbs float rounding from scaled layouts on the different
        // screens.
        EXPECT_GE(window.x, area.x - 0.01f);
        EXPECT_GE(window.y, area.y - 0.01f);
        EXPECT_LE(window.Right(), area.Right() + 0.01f);
        EXPECT_LE(window.Bottom(), area.Bottom() + 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacementTest,
                         ::testing::Values(platform::Vec2{1280, 720}, platform::Vec2{2340, 1080},
                                           platform::Vec2{1024, 768}));

}  // namespace
