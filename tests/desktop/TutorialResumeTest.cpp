/*
 * Restarts the whole game from the state saved at some moment of the new player's path and checks
 * that the player is offered a way on. Each row holds the preferences text, the kind of server
 * file and the screens or icons expected. Launch writes these to a temporary folder, points the
 * services at it, loads the scene, resumes and lets nine seconds pass. The test then looks for the
 * screen and the icon, presses a button where the row names one, and looks for the screen that
 * follows.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "desk/HintManager.h"
#include "desk/MiniGameManager.h"
#include "desktop/Desktop.h"
#include "desktop/Game.h"
#include "foundation/UIManager.h"
#include "desk/FTUEManager.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"
#include "server/ServerRunManager.h"
#include "server/UserIssueManager.h"
#include "server/UserNumSimulate.h"
#include "services/AnalyticsBase.h"
#include "services/AnalyticsServiceInit.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// What the saved state holds after a quit at some moment of the new player's path.
enum class Server { None, Created, Started, StartedWithErrors };

// One row of the table. An empty string skips its check, so a row may expect a screen, an icon or
// both, with or without a press.
struct ResumeCase {
    const char* name;
    // JSON text, written unchanged as prefs.json.
    const char* prefs;
    Server server;
    // What the restarted game offers the player: a screen that is open, or an icon to press ("" none).
    const char* screen;
    const char* icon;
    // Then the player presses this, and after a while this screen is open ("" none).
    const char* press = "";
    // Looked up whenever `press` is set, so a row with a press must name a screen here.
    const char* next = "";
};

class TutorialResumeTest : public EngineFixture, public ::testing::WithParamInterface<ResumeCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Analytics state is static, so it is cleared before the launch as well as after the test.
        AnalyticsBase::ResetForTests();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AnalyticsBase::ResetForTests();
        platform::DataFolder::SetRoot(".");
        platform::Prefs::Reload();
    }
    // Builds the server file for every kind but None, which Launch handles by writing no file.
    nlohmann::json SavedServer(Server kind) {
        // The server started 30 seconds before the engine's present time, so the game resumes with
        // a short time to account for.
        const std::string at =
            platform::Clock::FormatUtc(engine->GetClock().UtcNow() - std::chrono::seconds(30));
        nlohmann::json errors = nlohmann::json::array();
        // The outer braces make an array because their items are objects, not pairs that begin
        // with a string.
        if (kind == Server::StartedWithErrors)
            errors = {{{"id", 1}, {"x", 0}, {"y", 0}}, {{"id", 2}, {"x", 40}, {"y", 40}}};
        // Created is the one kind here whose start sequence had not finished: there is a record,
        // but serverStarted is false.
        return {{"hasRecord", true},     {"serverStarted", kind != Server::Created},
                {"serverStartDate", at}, {"lastSolveDate", at},
                {"isBlueScreen", false}, {"blueScreenDate", ""},
                {"errors", errors}};
    }
    // Launches the whole game on the saved state, as the platform does (the launch's resume included).
    void Launch(const ResumeCase& c) {
        folder.Write("prefs.json", c.prefs);
        // With None the file is absent, which is a different state from a server that was created
        // but not started.
        if (c.server != Server::None) folder.Write("data_server.json", SavedServer(c.server).dump(2));
        platform::DataFolder::SetRoot(folder.path);
        // Both files are written and the root is set before this reload and the scene load, which
        // read them.
        platform::Prefs::Reload();
        Game::LoadMainScene();
        Frames(1);
        engine->Pause(false);
        // 540 frames, nine seconds at 60 a second, give delayed windows time to open.
        Frames(60 * 9);
    }
    bool Open(const std::string& screen) {
        // A managed window counts only while it and all its parents are active, so a hidden one is
        // not taken for open.
        for (UI* ui : UIManager::Instance().managedUI)
            if (ui->GetNode()->Name() == screen && ui->GetNode()->ActiveInHierarchy()) return true;
        return false;
    }
    // The first node of that name that is on screen ("Window/name": inside that window).
    platform::Node* FindShown(std::string name) {
        platform::Node* from = &Root();
        if (size_t slash = name.find('/'); slash != std::string::npos) {
            // "UIFTUEMiniGame/OnCloseBtn" first finds the shown window, then searches only inside
            // it, so a button of the same name in another window is not picked.
            from = FindShown(name.substr(0, slash));
            if (!from) return nullptr;
            name = name.substr(slash + 1);
        }
        std::vector<platform::Node*> stack{from};
        while (!stack.empty()) {
            platform::Node* n = stack.back();
            stack.pop_back();
            if (n->Name() == name && n->ActiveInHierarchy()) return n;
            // The last child pushed is the first one visited, so among shown nodes of the same
            // name the one under the later sibling wins.
            for (auto& child : n->Children()) stack.push_back(child.get());
        }
        return nullptr;
    }
    TempFolder folder;
};

// The row DuringSetup, for example, starts on empty preferences, expects SetupLicense, taps
// OnSetupNext and expects ServerBugRush nine seconds later.
TEST_P(TutorialResumeTest, EveryStoredMomentOffersTheNextThingToDo) {
    const ResumeCase& c = GetParam();
    Launch(c);
    if (*c.screen) {
        EXPECT_TRUE(Open(c.screen)) << "no " << c.screen;
    }
    if (*c.icon) {
        platform::Node* icon = Desktop::Instance->GetNode()->FindDescendant(c.icon);
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->ActiveInHierarchy()) << c.icon;
        // A visible icon is no use on a locked desktop, so the buttons must be enabled too.
        EXPECT_TRUE(Desktop::Instance->buttonEnable);
    }
    if (*c.press) {
        // Searched from the root, since the button may sit in a window and not on the desktop.
        platform::Node* button = FindShown(c.press);
        ASSERT_NE(button, nullptr) << c.press;
        // Brings the rectangles up to date, so that the tap lands on the button's present place.
        engine->Layout();
        Tap(button->ScreenRect().Center());
        Frames(60 * 9);
        EXPECT_TRUE(Open(c.next)) << "no " << c.next;
        // Locked only while a mini-game owns the screen.
        EXPECT_TRUE(Desktop::Instance->buttonEnable || MiniGameManager::Instance().InGame());
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// One row per moment at which the app may be closed; the stored values are what that moment leaves.
INSTANTIATE_TEST_SUITE_P(
    Moments, TutorialResumeTest,
    ::testing::Values(
        ResumeCase{"DuringSetup", R"({})", Server::None, "SetupLicense", "", "OnSetupNext", "ServerBugRush"},
        ResumeCase{"DuringTheFirstGuidedGame", R"({"Version": "2.35", "FTUE:Step": 0})", Server::None,
                   "ServerBugRush", ""},
        ResumeCase{"FromTheFirstErrorToTheEndOfTheSecondGame", R"({"Version": "2.35", "FTUE:Step": 2})",
                   Server::None, "UIFTUEBugRush", "OnBugRushBtn", "OnBugRushBtn", "UIFTUEBugRushUI"},
        ResumeCase{"DuringTheHandOver", R"({"Version": "2.35", "FTUE:Step": 5})", Server::None,
                   "HardwareGetHint", ""},
        ResumeCase{"AfterTheProcessorWasChosen",
                   R"({"Version": "2.35", "FTUE:Step": 5, "HardwareData_cpu": 2})", Server::None,
                   "UIFTUEStartServer", "OnBtnServer"},
        ResumeCase{"DuringTheServerStart", R"({"Version": "2.35", "FTUE:Step": 6, "HardwareData_cpu": 2})",
                   Server::Created, "", "OnBtnServer", "OnBtnServer", "UIFTUETimeProcess"},
        ResumeCase{"BeforeTheTimeLapse", R"({"Version": "2.35", "FTUE:Step": 6, "HardwareData_cpu": 2})",
                   Server::Started, "UIFTUETimeProcess", ""},
        ResumeCase{"EarlyInTheTimeLapse", R"({"Version": "2.35", "FTUE:Step": 7, "HardwareData_cpu": 2})",
                   Server::Started, "UIFTUEMiniGame", "", "UIFTUEMiniGame/OnCloseBtn", "ServerBackgroundRun"},
        ResumeCase{"WithTheTimeLapsesErrors", R"({"Version": "2.35", "FTUE:Step": 7, "HardwareData_cpu": 2})",
                   Server::StartedWithErrors, "ServerBackgroundRun", ""},
        ResumeCase{"AfterTheTutorial", R"({"Version": "2.35", "FTUE:Step": 8, "HardwareData_cpu": 2})",
                   Server::Started, "ServerBackgroundRun", "OnBtnMiniGameBlock"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
