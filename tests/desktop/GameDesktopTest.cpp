#include <gtest/gtest.h>

#include "desk/HintManager.h"
#include "desk/MiniGameManager.h"
#include "desktop/Desktop.h"
#include "desktop/Game.h"
#include "foundation/UIManager.h"
#include "desk/FTUEManager.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"
#include "server/ServerRunManager.h"
#include "support/DesktopFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// The whole main scene, started by its entry object on a data folder with the given preferences.
class GameDesktopTest : public EngineFixture {
protected:
    void Start(const std::string& prefs) {
        folder.Write("prefs.json", prefs);
        platform::DataFolder::SetRoot(folder.path);
        platform::Prefs::Reload();
        Game::LoadMainScene();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        platform::DataFolder::SetRoot(".");
        platform::Prefs::Reload();
    }
    TempFolder folder;
};

TEST_F(GameDesktopTest, StartUpMakesTheTutorialManagerFromTheSavedState) {
    Start(R"({"Version": "2.34", "FTUE:Step": 3})");
    // Made during start-up, before any frame: the desktop's first frame already reads it.
    ASSERT_TRUE(FTUEManager::HasInstance());
    EXPECT_EQ(FTUEManager::Instance().CurStep(), FTUEManager::Step::AllFinish);
}

TEST_F(GameDesktopTest, TheFirstFrameOffersTheStartServerHint) {
    Start(R"({"Version": "2.35", "FTUE:Step": 6})");
    Frames(1);
    EXPECT_NE(HintManager::Instance().Find("StartServer"), nullptr);
}

TEST_F(GameDesktopTest, TheEntryObjectForwardsBothTicksToTheOpenMiniGame) {
    Start(R"({"Version": "2.34"})");
    Frames(1);
    TestMiniGame game;
    MiniGameManager::Instance().EnterGame(&game);
    Frames(60);  // one second: 60 frames, 50 physics steps
    EXPECT_EQ(game.updates, 60);
    EXPECT_NEAR(game.fixedUpdates, 50, 1);
    MiniGameManager::Instance().OnCurrentMiniGameExit();
    Frames(10);
    EXPECT_EQ(game.updates, 60);
}

}  // namespace
