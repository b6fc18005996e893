#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "desk/HintManager.h"
#include "desk/MiniGameManager.h"
#include "desktop/Desktop.h"
#include "desktop/Game.h"
#include "errors/ErrorControl.h"
#include "foundation/UIManager.h"
#include "model/ConfigGlobal.h"
#include "model/Data.h"
#include "desk/FTUEManager.h"
#include "platform/services/DataFolder.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/Prefs.h"
#include "server/ServerBackgroundRun.h"
#include "server/ServerRunManager.h"
#include "server/UserIssueManager.h"
#include "server/UserNumSimulate.h"
#include "services/AnalyticsBase.h"
#include "services/AnalyticsServiceInit.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

// The whole game, started by its entry object on a data folder with the given preferences and saved
// server, with the launch's foreground notification delivered as the drivers do. The game-wide managers
// begin and end with the entry object.
class ServerFixture : public EngineFixture {
protected:
    static constexpr const char* kFinishedTutorial = R"({"Version": "2.34"})";

    void Start(const std::string& prefs = kFinishedTutorial,
               std::optional<nlohmann::json> server = std::nullopt) {
        folder.Write("prefs.json", prefs);
        if (server) folder.Write("data_server.json", server->dump(2));
        platform::DataFolder::SetRoot(folder.path);
        platform::Prefs::Reload();
        // The local analytics service, answering its check at once (on its own thread).
        AnalyticsBase::ResetForTests();
        AnalyticsServiceInit::SetService(
            std::make_unique<platform::LocalAnalyticsService>(std::chrono::milliseconds(0)));
        Game::LoadMainScene();
        for (int i = 0; i < 200 && !AnalyticsServiceInit::IsReady(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
        engine->Pause(false);
        Frames(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AnalyticsBase::ResetForTests();
        platform::DataFolder::SetRoot(".");
        platform::Prefs::Reload();
    }

    // A saved started server: started `ranFor` seconds before now, last solved `solvedAgo` seconds ago.
    nlohmann::json SavedServer(int ranFor, int solvedAgo,
                               const nlohmann::json& errors = nlohmann::json::array()) {
        const platform::TimePoint now = engine->GetClock().UtcNow();
        return {{"hasRecord", true},
                {"serverStarted", true},
                {"serverStartDate", platform::Clock::FormatUtc(now - std::chrono::seconds(ranFor))},
                {"lastSolveDate", platform::Clock::FormatUtc(now - std::chrono::seconds(solvedAgo))},
                {"isBlueScreen", false},
                {"blueScreenDate", ""},
                {"errors", errors}};
    }

    // The app away for that long, then back in the foreground.
    void Away(double seconds) {
        engine->Pause(true);
        engine->GetClock().Advance(std::chrono::duration<double>(seconds));
        engine->Pause(false);
        Frames(1);
    }

    ServerRunLogic& Logic() { return ServerRunManager::Instance().serverRunLogic; }
    ServerBackgroundRun* Window() { return Logic().server.Get(); }
    DataServer& Saved() { return *Data::Instance->server; }
    std::string Now() { return platform::Clock::FormatUtc(engine->GetClock().UtcNow()); }
    nlohmann::json File() {
        std::optional<std::string> text = folder.Read("data_server.json");
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }

    // The saved errors, in memory and on disk, match the open windows one to one, in order and place, and the
    // total is the sum of the windows' scores.
    void ExpectSavedMatchesWindows() {
        std::vector<ErrorControl*> windows = Logic().errorManager.ErrorControls();
        const std::vector<ErrorSaveData>& saved = Saved().errors;
        nlohmann::json onDisk = File()["errors"];
        ASSERT_EQ(saved.size(), windows.size());
        ASSERT_EQ(onDisk.size(), windows.size());
        int total = 0;
        for (size_t i = 0; i < windows.size(); ++i) {
            EXPECT_EQ(Logic().WindowOf(saved[i]), windows[i]) << i;
            EXPECT_FALSE(windows[i]->GetNode()->IsDestroyRequested()) << i;
            EXPECT_EQ(windows[i]->Position().x, saved[i].x) << i;
            EXPECT_EQ(windows[i]->Position().y, saved[i].y) << i;
            EXPECT_EQ(onDisk[i]["id"], saved[i].id) << i;
            EXPECT_FLOAT_EQ(onDisk[i]["x"].get<float>(), saved[i].x) << i;
            EXPECT_FLOAT_EQ(onDisk[i]["y"].get<float>(), saved[i].y) << i;
            total += windows[i]->score;
        }
        EXPECT_EQ(Logic().errorManager.totalErrorScore, total);
    }

    TempFolder folder;
};
