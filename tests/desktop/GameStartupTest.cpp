/*
 * Starts the main scene on an empty temporary data folder and checks what startup leaves behind:
 * the global instances, the config tables, the English texts, the error assets and the files on
 * disk. SetUp points the data folder and the preferences at the temporary folder before the scene
 * loads. Each test then reads the shared static state or calls one method of Game::Instance, so
 * nothing here works before that load. TearDown puts the process-wide services back for the next
 * test.
 */
#include <fmt/args.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "desktop/Game.h"
#include "foundation/Localization.h"
#include "model/ConfigErrorData.h"
#include "model/ConfigFiles.h"
#include "model/ConfigGlobal.h"
#include "model/ConfigHardwareCPU.h"
#include "model/Data.h"
#include "model/ECpu.h"
#include "model/GameConst.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Network.h"
#include "platform/services/Prefs.h"
#include "server/ServerRunManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {
// The main scene with the shipped assets, started on an empty data folder.
class GameStartupTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The root has to change before the preferences reload and before the scene loads, or both
        // would read whatever folder the last test left set.
        platform::DataFolder::SetRoot(folder.path);
        platform::Prefs::Reload();
        Game::LoadMainScene();
        Frames(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Root and preferences outlive the fixture, so they are reset here, once the engine is
        // down.
        platform::DataFolder::SetRoot(".");
        platform::Prefs::Reload();
    }
    TempFolder folder;
};

TEST_F(GameStartupTest, LoadsTablesTextsAndSavedState) {
    ASSERT_NE(Game::Instance, nullptr);
    EXPECT_EQ(Game::Instance->language, platform::SystemLanguage::English);
    ASSERT_NE(Data::Instance, nullptr);
    EXPECT_EQ(Game::Instance->data, Data::Instance);
    // No finished setup is stored in an empty folder, so setup is still due.
    EXPECT_TRUE(Data::Instance->serverVersion->needSetup);
    EXPECT_FALSE(Localization::data.empty());
    EXPECT_FALSE(ConfigFiles::hardwareCPU.indexDict.empty());
    EXPECT_TRUE(folder.Exists("player.json"));
    // Startup writes player.json by itself, but the server's file appears only when a server is
    // created.
    EXPECT_FALSE(folder.Exists("data_server.json"));
    // The streamed part runs only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameStartupTest, CpuTableHasEveryOfferedProcessor) {
    std::vector<int> ids(GameConst::FirstChooseCPU.begin(), GameConst::FirstChooseCPU.end());
    // The lists are joined without dropping duplicates: an id in both would be checked twice and
    // could count twice in `rated`.
    ids.insert(ids.end(), GameConst::CPUOnSel.begin(), GameConst::CPUOnSel.end());
    int rated = 0;
    for (int id : ids) {
        const ConfigHardwareCPU* cpu = ConfigFiles::hardwareCPU.Get<ConfigHardwareCPU>(id);
        // ASSERT, not EXPECT, because the lines below dereference the row.
        ASSERT_NE(cpu, nullptr) << id;
        EXPECT_EQ(cpu->id, id);
        EXPECT_FALSE(cpu->company.empty()) << id;
        EXPECT_FALSE(cpu->brand.empty()) << id;
        EXPECT_GT(cpu->frequency, 0) << id;
        EXPECT_FALSE(cpu->atlas.empty()) << id;
        // The CR of the line end is not part of the last column.
        EXPECT_EQ(cpu->sprite.find('\r'), std::string::npos) << id;
        EXPECT_FALSE(cpu->sprite.empty()) << id;
        // The comparison adds 1 or 0, so the sum counts the rows whose pr is 1; across both lists
        // there must be exactly one.
        rated += cpu->pr == 1;
    }
    EXPECT_EQ(rated, 1);
    // The enum's numeric value is the row's id in the table.
    auto first = [](ECpu cpu) { return ConfigFiles::hardwareCPU.Get<ConfigHardwareCPU>(int(cpu)); };
    EXPECT_EQ(first(ECpu::Pentium_90MHz)->frequency, 90);
    EXPECT_EQ(first(ECpu::AMD_K5_100MHz)->company, "AMD");
    EXPECT_EQ(first(ECpu::Cyrix_5x86_100MHz)->brand, "5x86");
}

TEST_F(GameStartupTest, EnglishTableHasEveryKeyTheCodeAsksFor) {
    // Each key with the number of {n} placeholders its callers fill.
    const std::vector<std::pair<const char*, int>> keys = {
        {"ErrorDriveCD", 1},
        {"ErrorDriveSoftDisk", 1},
        {"ErrorDriveTitleCD", 0},
        {"ErrorDriveTitleSoftDisk", 0},
        {"ErrorMemoryMessage", 3},
        {"ErrorRetryMessage", 2},
        {"BlueScreenTitle", 0},
        {"BlueScreenRuntime", 1},
        {"BlueScreenMaxRuntime", 1},
        {"BlueScreenReportError", 3},
        {"BlueScreenPressAnyKeyRestart", 0},
        {"BlueScreenTitleBugRush", 0},
        {"BlueScreenBugRushRuntime", 1},
        {"BlueScreenScore", 1},
        {"BlueScreenPressAnyKeyBackDesktop", 0},
        {"ServerAllErrorsClearHint", 0},
        {"ApplicationNameBugRush", 0},
        {"BugRushHintFormat", 1},
        {"HintStartServer", 0},
    };
    for (const auto& [key, placeholders] : keys) {
        const std::string text = Localization::Get(key);
        EXPECT_FALSE(text.empty()) << key;
        fmt::dynamic_format_arg_store<fmt::format_context> args;
        for (int i = 0; i < placeholders; ++i) {
            args.push_back(fmt::format("<{}>", i));
            // Doubled braces are literal ones, so i = 0 searches for "{0}". A text with 3
            // placeholders must hold {0}, {1} and {2}.
            EXPECT_NE(text.find(fmt::format("{{{}}}", i)), std::string::npos)
                << key << " lacks {" << i << "}";
        }
        // This catches the opposite mistake: vformat throws when a text asks for an argument that
        // was not given, such as {3} with three arguments, or has a stray brace.
        EXPECT_NO_THROW((void)fmt::vformat(text, args)) << key;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameStartupTest, EveryServerErrorKindHasItsAsset) {
    ASSERT_NE(ConfigGlobal::Instance, nullptr);
    ASSERT_GT(ConfigGlobal::Instance->totalErrors, 0);
    EXPECT_GT(ConfigGlobal::Instance->blueScreenScore, 0);
    // Ids start at 1 and include the total itself.
    for (int id = 1; id <= ConfigGlobal::Instance->totalErrors; ++id) {
        std::optional<ConfigErrorData> kind = ConfigErrorData::Load("ErrorData/" + std::to_string(id));
        ASSERT_TRUE(kind.has_value()) << id;
        EXPECT_FALSE(kind->windowTemplate.empty()) << id;
        EXPECT_GT(kind->errorScore, 0) << id;
    }
    // The id after the last must have no asset, so an asset added without raising totalErrors
    // fails here.
    EXPECT_FALSE(
        ConfigErrorData::Load("ErrorData/" + std::to_string(ConfigGlobal::Instance->totalErrors + 1)));
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameStartupTest, CreateServerDataRecordsTheStartAndClearsTheOldServersCrash) {
    Data::Instance->server->serverStarted = false;
    // A crash whose blue screen was never dismissed, with the errors it left.
    Data::Instance->server->isBlueScreen = true;
    Data::Instance->server->blueScreenDate = "2026-01-01T11:00:00Z";
    Data::Instance->server->errors.push_back(ErrorSaveData{});
    // Moving the clock makes the expected start date differ from the launch time, so a date taken
    // at launch cannot pass.
    engine->GetClock().Advance(std::chrono::seconds(90));
    const std::string now = platform::Clock::FormatUtc(engine->GetClock().UtcNow());
    Game::Instance->CreateServerData();
    // Reading the file with no frame run in between shows that the call itself saves the data.
    std::optional<std::string> saved = folder.Read("data_server.json");
    ASSERT_TRUE(saved.has_value());
    nlohmann::json j = nlohmann::json::parse(*saved);
    EXPECT_EQ(j["hasRecord"], true);
    EXPECT_EQ(j["serverStartDate"], now);
    EXPECT_EQ(j["lastSolveDate"], now);
    // The window's start sequence sets serverStarted later.
    EXPECT_EQ(j["serverStarted"], false);
    // The new server must not show the old one's blue screen or errors at its first resume.
    EXPECT_EQ(j["isBlueScreen"], false);
    EXPECT_TRUE(j["errors"].empty());
    // Only the flag and the errors are cleared; the date of the old crash stays.
    EXPECT_EQ(j["blueScreenDate"], "2026-01-01T11:00:00Z");
}

TEST_F(GameStartupTest, IsWifiNetworkFollowsTheDevicesNetwork) {
    for (bool lan : {true, false}) {
        platform::Network::SetOverride(lan);
        EXPECT_EQ(Game::Instance->IsWifiNetwork(), lan);
    }
    // The override is process-wide and would otherwise reach later tests. The loop uses EXPECT, so
    // a failure still gets here.
    platform::Network::SetOverride(std::nullopt);
}

}  // namespace
