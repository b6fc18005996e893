/*
 * Checks the settings of the shipped build and how their readers behave when a value is absent or
 * has the wrong type. The fixture points the resource root at the build's assets and then reloads,
 * so each test starts from the shipped settings. The last test loads a deliberately mistyped file
 * instead and puts the shipped settings back itself.
 */
#include "platform/resources/BuildSettings.h"

#include <gtest/gtest.h>

#include "platform/resources/Resources.h"
#include "platform/services/LocalAdsSdk.h"
#include "platform/services/LocalAnalyticsService.h"
#include "services/AdsId.h"
#include "tests/support/TempFolder.h"

namespace {

class BuildSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Resources::SetRoot(SITTER_BUILD_ASSETS);
        // Reload must follow SetRoot, or the settings would still be those of the root before.
        platform::BuildSettings::Reload();
    }
};

// Every slot the mini-games name, and every link they open, is set in the shipped build.
TEST_F(BuildSettingsTest, TheBuildSetsEveryAdUnitAndLink) {
    // Pairs each setting's name with the function that returns it, so two accessors reading each
    // other's setting are caught as well as an empty one.
    const std::pair<const char*, std::string> slots[] = {
        {"AdsId_BugRushBlueScreen", AdsId::BugRushBlueScreen()},
        {"AdsId_BlockGameEnd", AdsId::BlockGameEnd()},
        {"AdsId_MineSweepEnd", AdsId::MineSweepEnd()},
        {"AdsId_FreeCellEnd", AdsId::FreeCellEnd()},
        {"AdsId_Rewarded_BlockRefresh", AdsId::Rewarded_BlockRefresh()},
        {"AdsId_Rewarded_MineStopExplode", AdsId::Rewarded_MineStopExplode()},
        {"AdsId_Rewarded_FreeCellAddCell", AdsId::Rewarded_FreeCellAddCell()},
    };
    for (auto& [name, unit] : slots) {
        EXPECT_FALSE(unit.empty()) << name;
        EXPECT_EQ(unit, platform::BuildSettings::GetString(name)) << name;
    }
    for (const char* key :
         {"AdsRequestKeyword", "StoreAppId_BlockPuzzle", "StoreAppId_Mirrapix", "FreeCellRulesUrl"})
        EXPECT_FALSE(platform::BuildSettings::GetString(key).empty()) << key;
    EXPECT_TRUE(platform::BuildSettings::GetString("FreeCellRulesUrl").starts_with("https://"));
}

TEST_F(BuildSettingsTest, AbsentOrMistypedSettingsReadAsTheFallback) {
    EXPECT_EQ(platform::BuildSettings::GetString("NoSuchSetting", "x"), "x");
    // This setting exists but is a text, so the number reader gives 7 and, below, the group reader
    // gives an empty group.
    EXPECT_EQ(platform::BuildSettings::GetNumber("AdsRequestKeyword", 7), 7);
    EXPECT_TRUE(platform::BuildSettings::Group("AdsRequestKeyword").empty());
}

TEST_F(BuildSettingsTest, TheLocalAdNetworkIsTunedByTheBuild) {
    auto n = platform::LocalAdsSdk::Network::FromSettings();
    const auto& g = platform::BuildSettings::Group("LocalAdsNetwork");
    // at() throws on a missing key, so the test also fails if the build leaves out one of these
    // four values.
    EXPECT_DOUBLE_EQ(n.initializationDelay, g.at("initializationDelay").get<double>());
    EXPECT_DOUBLE_EQ(n.loadLatency, g.at("loadLatency").get<double>());
    EXPECT_DOUBLE_EQ(n.fillRate, g.at("fillRate").get<double>());
    EXPECT_DOUBLE_EQ(n.rewardSeconds, g.at("rewardSeconds").get<double>());
}

// A build whose tuning groups hold the wrong kinds of values still starts, on the defaults.
TEST(BuildSettingsMistypedTest, LocalServicesFallBackToTheirDefaults) {
    TempFolder assets;
    // A text and an array stand where numbers belong, to cover two kinds of wrong value.
    assets.Write("settings.json", R"({"LocalAnalytics": {"dependencyCheckDelay": "soon"},
        "LocalAdsNetwork": {"initializationDelay": "later", "fillRate": [1]}})");
    platform::Resources::SetRoot(assets.path);
    platform::BuildSettings::Reload();
    EXPECT_NO_THROW(platform::LocalAnalyticsService service);
    auto n = platform::LocalAdsSdk::Network::FromSettings();
    // Compared with a default-built Network, so the defaults can change without touching the test.
    EXPECT_DOUBLE_EQ(n.initializationDelay, platform::LocalAdsSdk::Network{}.initializationDelay);
    EXPECT_DOUBLE_EQ(n.fillRate, platform::LocalAdsSdk::Network{}.fillRate);
    // There is no fixture here to restore the root, and later tests in the same process would
    // otherwise read from the temporary folder.
    platform::Resources::SetRoot(SITTER_BUILD_ASSETS);
    platform::BuildSettings::Reload();
}

}  // namespace
