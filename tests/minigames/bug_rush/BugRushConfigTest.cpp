/*
 * Checks how BugRush configs are read, from the shipped mode assets and from small JSON texts
 * written in the tests. Load takes a resource path, while FromJson takes parsed JSON plus a name
 * that turns up in the logged errors. The fixture first installs a ConfigGlobal, because a config
 * without a usable kind list takes its kinds from there. Faults show up in the shared errors list,
 * which keeps growing within a test, so it is cleared before each new count.
 */
#include "minigames/bug_rush/BugRushConfig.h"

#include <nlohmann/json.hpp>

#include "model/ConfigGlobal.h"
#include "support/EngineFixture.h"

namespace {
using namespace MiniGame::BugRush;

class BugRushConfigTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The fallback kinds are the server's: ErrorData/1 .. totalErrors of the shipped assets.
        global = NewNode("Global")->AddComponent<ConfigGlobal>();
        global->totalErrors = 8;
        global->blueScreenScore = 100;
        ConfigGlobal::Instance = global;
    }
    void TearDown() override {
        // The static pointer outlives a single test, so it is reset here and the next test cannot
        // pick up this one's settings.
        ConfigGlobal::Instance = nullptr;
        EngineFixture::TearDown();
    }
    ConfigGlobal* global = nullptr;
};

TEST_F(BugRushConfigTest, TheShippedModesHoldWhatTheTutorialNeeds) {
    const struct {
        const char* mode;
        // A lower bound rather than an exact count, so a mode can gain kinds without breaking the
        // test.
        size_t leastKinds;
    } modes[] = {{"First", 1}, {"Second", 5}, {"LimitTime", 1}, {"UnlimitTime", 1}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        BugRushConfig config = BugRushConfig::Load(std::string("Config/MiniGame/BugRush/") + m.mode);
        EXPECT_GE(config.errorDatas.size(), m.leastKinds);
        for (const ConfigErrorData& kind : config.errorDatas) {
            EXPECT_FALSE(kind.windowTemplate.empty());
            EXPECT_GT(kind.errorScore, 0);
        }
        EXPECT_GE(config.rate, 2);
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BugRushConfigTest, KindsAreResourcePathsOrInlineRecords) {
    // A string entry is looked up as an asset, here giving the ErrorMemory window, while an object
    // entry is read in place. Both end up as the same record type, in list order.
    BugRushConfig config = BugRushConfig::FromJson(
        nlohmann::json::parse(
            R"({"rate": 7, "maxNoErrorSec": 4, "time2": 1, "time3": 2, "time5": 3, "time10": 4,
            "errorDatas": ["ErrorData/2", {"windowTemplate": "ErrorWindows/ErrorRetry", "errorScore": 3}]})"),
        "test");
    EXPECT_EQ(config.rate, 7);
    EXPECT_EQ(config.maxNoErrorSec, 4);
    EXPECT_EQ(config.time10, 4);
    ASSERT_EQ(config.errorDatas.size(), 2u);
    EXPECT_EQ(config.errorDatas[0].windowTemplate, "ErrorWindows/ErrorMemory");
    EXPECT_EQ(config.errorDatas[1].errorScore, 3);
    EXPECT_TRUE(errors.empty());
}

// Each fault: one error line, and the field keeps a value that cannot stall or flood the game.
TEST_F(BugRushConfigTest, BadValuesAreLoggedOnceAndFallBack) {
    const BugRushConfig defaults;
    const struct {
        const char* json;
        const char* logged;
    } cases[] = {
        {R"({"rate": 0, "errorDatas": ["ErrorData/1"]})", "'rate' is 0"},
        {R"({"rate": -5, "errorDatas": ["ErrorData/1"]})", "'rate' is -5"},
        {R"({"rate": "fast", "errorDatas": ["ErrorData/1"]})", "'rate' is not a whole number"},
        {R"({"maxNoErrorSec": -1, "errorDatas": ["ErrorData/1"]})", "'maxNoErrorSec' is -1"},
        {R"({"maxNoErrorSec": 0, "errorDatas": ["ErrorData/1"]})", "'maxNoErrorSec' is 0"},
        {R"({"time2": -30, "errorDatas": ["ErrorData/1"]})", "'time2' is -30"},
        {R"({"time10": -1, "errorDatas": ["ErrorData/1"]})", "'time10' is -1"},
        {R"({"rate": 5})", "has no 'errorDatas'"},
        {R"({"rate": 5, "errorDatas": []})", "'errorDatas' is empty"},
        {R"({"rate": 5, "errorDatas": {}})", "'errorDatas' is not a list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        errors.clear();
        BugRushConfig config = BugRushConfig::FromJson(nlohmann::json::parse(c.json), "Config/Test");
        // Exactly one line also shows that absent number fields are not faults: the
        // 'maxNoErrorSec' cases leave out rate and log nothing about it.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("Config/Test"), std::string::npos);
        // The rate and the longest error-free wait must stay at 1 or more, while the time fields
        // may be 0.
        EXPECT_GE(config.rate, 1);
        EXPECT_GE(config.maxNoErrorSec, 1);
        EXPECT_GE(config.time2, 0);
        EXPECT_GE(config.time10, 0);
        EXPECT_FALSE(config.errorDatas.empty());
    }
    // An empty list falls back to the server's eight kinds, in id order.
    BugRushConfig config = BugRushConfig::FromJson(nlohmann::json::parse(R"({"errorDatas": []})"), "x");
    ASSERT_EQ(config.errorDatas.size(), 8u);
    EXPECT_EQ(config.errorDatas[0].windowTemplate, "ErrorWindows/ErrorDrive");
    // The JSON gives no rate, so the value of a default-constructed config must remain.
    EXPECT_EQ(config.rate, defaults.rate);
}

TEST_F(BugRushConfigTest, UnusableKindsAreSkippedAndAMissingAssetGivesTheDefaults) {
    BugRushConfig config = BugRushConfig::FromJson(
        nlohmann::json::parse(R"({"errorDatas": ["ErrorData/404", 7, "ErrorData/3"]})"), "x");
    // Of three entries, the unknown path and the bare number 7 are dropped with one error each,
    // leaving ErrorData/3. One usable kind is enough to keep the eight fallback kinds out.
    ASSERT_EQ(config.errorDatas.size(), 1u);
    EXPECT_EQ(config.errorDatas[0].windowTemplate, "ErrorWindows/ErrorRetry");
    EXPECT_EQ(errors.size(), 2u);

    errors.clear();
    config = BugRushConfig::Load("Config/MiniGame/BugRush/Nowhere");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no BugRush config Config/MiniGame/BugRush/Nowhere"), std::string::npos);
    EXPECT_EQ(config.errorDatas.size(), 8u);

    // Nothing to fall back on either: an empty list, which the modes then leave without errors.
    ConfigGlobal::Instance = nullptr;
    errors.clear();
    config = BugRushConfig::FromJson(nlohmann::json::parse(R"({"errorDatas": []})"), "x");
    EXPECT_TRUE(config.errorDatas.empty());
    // Only the empty list is logged; finding no ConfigGlobal adds no second line.
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
