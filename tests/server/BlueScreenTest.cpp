/*
 * Checks how the crash screen words a duration and how it goes away. The table test calls the
 * formatter directly. The fixture test launches from a save that crashes at once, then steps
 * frames, sixty to a second, through the delay, the dismissing tap and the desktop's reboot.
 */
#include <gtest/gtest.h>

#include "desk/DesktopPanel.h"
#include "platform/ui/Label.h"
#include "server/BlueScreen.h"
#include "support/ServerFixture.h"

namespace {

TEST(BlueScreenTimeText, UnitsThatArePresentAndNeverPlural) {
    // Zero hours and minutes are left out, but seconds stay: 90000 is 86400 + 3600, so it ends in
    // "0 second". The day's comma has no space after it, and a negative time reads as zero.
    const std::pair<int64_t, const char*> table[] = {
        {0, "0 second"},
        {59, "59 second"},
        {3600, "1 hour, 0 second"},
        {3725, "1 hour, 2 minute, 5 second"},
        {90061, "1 day,1 hour, 1 minute, 1 second"},
        {90000, "1 day,1 hour, 0 second"},
        {86400 * 3 + 120, "3 day,2 minute, 0 second"},
        {-5, "0 second"},
    };
    for (auto [t, text] : table) EXPECT_EQ(BlueScreen::TimeText(t), text) << t;
}

class BlueScreenTest : public ServerFixture {};

TEST_F(BlueScreenTest, ItWaitsThreeSecondsThenADismissalThrowsTheServerAwayAndReboots) {
    nlohmann::json errors = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) errors.push_back({{"id", 6}});
    // A previous record of 25 hours; this run lasted an hour, two minutes and five seconds.
    Start(R"({"Version": "2.34", "ServerRuntimeRecord": 90000})", SavedServer(3725, 0, errors));
    BlueScreen* blue = Logic().blueScreen.Get();
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->reportTimeText->Text(), "Your server ran for 1 hour, 2 minute, 5 second.");
    EXPECT_EQ(blue->recordTimeText->Text(), "Longest run so far: 1 day,1 hour, 0 second.");
    EXPECT_FALSE(blue->pressContinueText->GetNode()->ActiveInHierarchy());
    // This early close must leave the save in place; the same screen is dismissed by a tap further
    // down.
    blue->Close();
    Frames(1);
    EXPECT_TRUE(folder.Exists("data_server.json")) << "taps before the delay are ignored";
    Frames(60 * 3);
    EXPECT_TRUE(blue->closeEnable);
    EXPECT_TRUE(blue->pressContinueText->GetNode()->ActiveInHierarchy());
    engine->Layout();
    Tap(blue->GetNode()->ScreenRect().Center());
    EXPECT_FALSE(folder.Exists("data_server.json"));
    EXPECT_FALSE(ServerRunManager::Instance().IsRunning());
    EXPECT_EQ(Logic().blueScreen.Get(), nullptr);
    EXPECT_FALSE(Data::Instance->server->hasRecord);
    platform::Node* panel = DesktopPanel::Instance->GetNode();
    EXPECT_NE(panel->FindChild("Reboot"), nullptr);
    // Five frames of slack past the three seconds.
    Frames(60 * 3 + 5);
    EXPECT_EQ(panel->FindChild("Reboot"), nullptr);
    EXPECT_NE(HintManager::Instance().Find("StartServer"), nullptr) << "the desktop offers a new server";
}

}  // namespace
