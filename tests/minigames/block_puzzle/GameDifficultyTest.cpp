/*
 * Tests how the difficulty component chooses the next piece: the number of lost games selects a
 * profile, the round selects a stretch in it, and the stretch's weights drive a random pick from
 * the catalogue. The first fixture injects data with SetData and captures log lines, since several
 * rules show up in the log. The second group writes broken assets to a temporary folder and lets
 * Init load them. In both, Init comes before SetCurrentRound, and that before Rand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "minigames/block_puzzle/BlockConfigGlobal.h"
#include "minigames/block_puzzle/GameDifficulty.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/resources/Resources.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"
#include "support/TempFolder.h"

using namespace MiniGame::Block;

namespace {
// A shape with n cells in a row on its first line; n must be 0 to 5, the length of the line.
ConfigBlockSet Cells(int n) {
    ConfigBlockSet c;
    for (int x = 0; x < n; ++x) c.line0[x] = true;
    return c;
}

// Takes pairs of stretch length and weights in reading order; the stored record has the weights
// first and the length second.
GameDifficultyData Profile(std::vector<std::pair<int, std::vector<int>>> stretches) {
    GameDifficultyData p;
    for (auto& [count, rate] : stretches) p.round.push_back({{rate}, count});
    return p;
}

class GameDifficultyTest : public ::testing::Test {
protected:
    // The sink sorts lines into errors and infos for the tests to inspect. The generator has a
    // fixed seed, so the draws repeat from run to run.
    void SetUp() override {
        platform::Log::SetQuiet(true);
        platform::Log::SetSink(
            [this](bool isError, std::string_view line) { (isError ? errors : infos).emplace_back(line); });
        d.random = &rng;
    }
    // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override {
        platform::Log::SetSink(nullptr);
        platform::Log::SetQuiet(false);
    }
    std::vector<std::optional<ConfigBlockSet>> Catalogue(int n) {
        std::vector<std::optional<ConfigBlockSet>> c;
        // Sizes cycle from 1 to 5, so no entry is an empty shape.
        for (int i = 0; i < n; ++i) c.push_back(Cells(1 + i % 5));
        return c;
    }
    GameDifficulty d;
    platform::Random rng{7};
    std::vector<std::string> errors, infos;
};
}  // namespace

TEST_F(GameDifficultyTest, StretchTable) {
    const GameDifficultyData threeFive = Profile({{3, {1}}, {5, {1}}});
    // A round belongs to the first stretch whose running total of lengths reaches it. Lengths 3
    // and 5 give totals 3 and 8: rounds up to 3 use stretch 0, rounds 4 to 8 use stretch 1, and
    // later rounds stay on the last one. Round -1 falls in stretch 0 too.
    const std::vector<std::pair<int, int>> want = {{-1, 0}, {0, 0}, {3, 0}, {4, 1}, {8, 1}, {9, 1}, {50, 1}};
    for (auto [round, stretch] : want)
        EXPECT_EQ(GameDifficulty::StretchFor(threeFive, round), stretch) << round;
    // Lengths 0, 2 and 1 give totals 0, 2 and 3, so a first stretch of length 0 still covers round
    // 0, and round 3 reaches the third.
    const GameDifficultyData zeroFirst = Profile({{0, {1}}, {2, {1}}, {1, {1}}});
    EXPECT_EQ(GameDifficulty::StretchFor(zeroFirst, 0), 0);
    EXPECT_EQ(GameDifficulty::StretchFor(zeroFirst, 1), 1);
    EXPECT_EQ(GameDifficulty::StretchFor(zeroFirst, 2), 1);
    EXPECT_EQ(GameDifficulty::StretchFor(zeroFirst, 3), 2);
}

TEST_F(GameDifficultyTest, WeightsZeroFiveFive) {
    // The weights sum to 10, so rolls run from 0 to 9. Shape 0 has no share, rolls 0 to 4 fall to
    // shape 1 and 5 to 9 to shape 2. Roll 0 is the edge that a wrong comparison would hand to the
    // zero weight.
    const std::vector<int> rate = {0, 5, 5};
    EXPECT_EQ(GameDifficulty::Pick(rate, 0), 1);
    EXPECT_EQ(GameDifficulty::Pick(rate, 4), 1);
    EXPECT_EQ(GameDifficulty::Pick(rate, 5), 2);
    EXPECT_EQ(GameDifficulty::Pick(rate, 9), 2);
    d.SetData(Catalogue(3), {{Profile({{0, rate}})}});
    d.Init();
    d.SetCurrentRound(0);
    int seen[3] = {};
    for (int i = 0; i < 400; ++i) {
        const ConfigBlockSet& c = d.Rand();
        // Compares addresses, not contents: Rand returns a reference to an entry of configs, so
        // this tells exactly which entry was drawn.
        for (int k = 0; k < 3; ++k) seen[k] += (&c == &*d.configs[k]) ? 1 : 0;
    }
    EXPECT_EQ(seen[0], 0);
    // About 200 of the 400 draws are expected for each of the two equal weights; 150 leaves wide
    // room for chance.
    EXPECT_GT(seen[1], 150);
    EXPECT_GT(seen[2], 150);
    EXPECT_NE(infos.back().find("难度：随机块，范围0-10，随机值"), std::string::npos);
}

TEST_F(GameDifficultyTest, AllWeightsZeroLogAnErrorAndGiveShapeZero) {
    d.SetData(Catalogue(3), {{Profile({{0, {0, 0, 0}}})}});
    d.Init();
    d.SetCurrentRound(0);
    // With a weight sum of 0 there is nothing to roll, so shape 0 comes back and each draw logs
    // its own error, three in all.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(&d.Rand(), &*d.configs[0]);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "随机异常：随机块，范围0-0，随机值0");
}

TEST_F(GameDifficultyTest, ProfileFollowsGamesLost) {
    GameDynamicDifficultyData three{{Profile({{0, {1}}}), Profile({{0, {1}}}), Profile({{0, {1}}})}};
    d.SetData(Catalogue(1), three);
    d.Init();
    EXPECT_EQ(d.ProfileIndex(), 0);
    EXPECT_EQ(infos.back(), "难度：初始化，历史总局数0，使用第0套配置");
    // The profile is chosen in Init, so it has to run again after the count changes. With 7 games
    // and three profiles the index wraps round to 7 mod 3 = 1; stopping at the last profile would
    // give 2.
    d.historyPlayCount = 7;
    d.Init();
    EXPECT_EQ(d.ProfileIndex(), 1);
    // The profile's one stretch has length 0, yet round 4 still uses it, as the last stretch has
    // no end.
    d.SetCurrentRound(4);
    EXPECT_EQ(infos.back(), "难度：设置当前轮4，使用轮配置下标0");
}

TEST_F(GameDifficultyTest, LostGameIsStoredAtOnce) {
    TempFolder data;
    platform::DataFolder::SetRoot(data.path);
    platform::Prefs::Reload();
    d.AddTotalPlayCount();
    d.AddTotalPlayCount();
    // Drops the values held in memory, so the count read next must have reached the disk without
    // an explicit save here.
    platform::Prefs::Reload();
    EXPECT_EQ(platform::Prefs::GetInt("HistoryPlayCount"), 2);
    EXPECT_EQ(infos.back(), "难度：增加历史总局数，当前2");
    // Puts the root back and reloads, so later tests don't see this test's preferences.
    platform::DataFolder::SetRoot(".");
    platform::Prefs::Reload();
}

// A count read from an edited file may already be the largest int: losing again keeps it there instead
// of overflowing into a negative count.
TEST_F(GameDifficultyTest, AStoredCountAtTheTopOfTheRangeSaturates) {
    TempFolder data;
    platform::DataFolder::SetRoot(data.path);
    platform::Prefs::Reload();
    d.historyPlayCount = 2147483647;  // as read from the edited file
    // One more game on top of the largest int would overflow; both the member and the stored value
    // have to stay at 2147483647.
    d.AddTotalPlayCount();
    EXPECT_EQ(d.historyPlayCount, 2147483647);
    platform::Prefs::Reload();
    EXPECT_EQ(platform::Prefs::GetInt("HistoryPlayCount"), 2147483647);
    platform::DataFolder::SetRoot(".");
    platform::Prefs::Reload();
}

// Data that breaks the rules: one error line each, a fallback that still deals pieces.
struct BadDataCase {
    const char* what;
    int catalogueSize;
    std::vector<int> missingShapes;
    std::string profiles;  // the profiles asset
    const char* errorPart;
    size_t lines = 1;  // error lines: the fault, and the rules check's mending when it leaves a part empty
};

class BadDifficultyData : public ::testing::TestWithParam<BadDataCase> {};

// Builds the row's assets, loads them through Init, and then draws pieces to show that the
// component still works after reporting the fault.
TEST_P(BadDifficultyData, SaysWhyAndFallsBackSafely) {
    const BadDataCase& c = GetParam();
    TempFolder assets;
    for (int i = 0; i < c.catalogueSize; ++i) {
        if (std::find(c.missingShapes.begin(), c.missingShapes.end(), i) != c.missingShapes.end()) continue;
        nlohmann::json s;
        // Shape 0 gets one cell and the others two, so the shapes that are written are valid and
        // the only faults are those the row asks for.
        for (int y = 0; y < 5; ++y)
            s["line" + std::to_string(y)] = {y == 0, i > 0 && y == 0, false, false, false};
        assets.Write("Config/BlockSet/" + std::to_string(i) + ".json", s.dump());
    }
    assets.Write("Config/BlockDifficulty/Profiles.json", c.profiles);
    // Written for all rows but read only where a profile names it. The true among the numbers
    // makes the weights invalid.
    assets.Write("Config/BlockDifficulty/Bad.json", R"({"rate": [1, true, 1]})");
    platform::Resources::SetRoot(assets.path);
    std::vector<std::string> errors;
    platform::Log::SetQuiet(true);
    platform::Log::SetSink([&errors](bool isError, std::string_view line) {
        if (isError) errors.emplace_back(line);
    });
    // Instance points at this local object, so it is set back to null before the function returns.
    // The catalogue size comes from here, not from counting files.
    ConfigGlobal global;
    global.totalRandSetCount = c.catalogueSize;
    ConfigGlobal::Instance = &global;
    platform::Random rng(3);
    GameDifficulty d;
    d.random = &rng;
    d.Init();
    // Asserted before errors[0] is read, and the message prints the first and last lines to show
    // what was logged.
    ASSERT_EQ(errors.size(), c.lines)
        << c.what << ": " << (errors.empty() ? "" : errors[0] + " / " + errors.back());
    EXPECT_NE(errors[0].find(c.errorPart), std::string::npos) << errors[0];
    d.SetCurrentRound(0);
    // Whatever was broken, each drawn shape must have a cell. That includes the row with a
    // catalogue of 0, where no shape file exists at all.
    for (int i = 0; i < 50; ++i) {
        const ConfigBlockSet& s = d.Rand();
        EXPECT_GT(BlockShapeOps::CountBlocks(s.ToShape()), 0);
    }
    // The faults are reported once, at Init; drawing from the mended data must add no further
    // error lines.
    EXPECT_EQ(errors.size(), c.lines) << c.what;
    ConfigGlobal::Instance = nullptr;
    // The sink refers to the local errors list, so it must be gone before that list is.
    platform::Log::SetSink(nullptr);
    platform::Log::SetQuiet(false);
    platform::Resources::SetRoot(SITTER_BUILD_ASSETS);
}

// Rows that expect two lines have weights or a stretch that could not be read: the first line
// names the fault, and the second tells of filling the part left empty. The expected text includes
// the profile and stretch index, or the asset path, so a mistake can be found in the data.
INSTANTIATE_TEST_SUITE_P(
    GameDifficulty, BadDifficultyData,
    ::testing::Values(
        BadDataCase{"no profile", 3, {}, R"({"difficulty": []})", "no profile"},
        BadDataCase{"a profile without stretches", 3, {}, R"({"difficulty": [{"round": []}]})", "no stretch"},
        BadDataCase{"a stretch without weights",
                    3,
                    {},
                    R"({"difficulty": [{"round": [{"roundCount": 2, "data": {}}]}]})",
                    "no weights"},
        BadDataCase{"weights longer than the catalogue",
                    3,
                    {},
                    R"({"difficulty": [{"round": [{"roundCount": 0, "data": {"rate": [1, 1, 1, 1, 1]}}]}]})",
                    "5 weights for 3 shapes"},
        BadDataCase{"a missing shape",
                    3,
                    {1},
                    R"({"difficulty": [{"round": [{"roundCount": 0, "data": {"rate": [0, 5, 5]}}]}]})",
                    "shape 1"},
        BadDataCase{"the first shape missing",
                    3,
                    {0},
                    R"({"difficulty": [{"round": [{"roundCount": 0, "data": {"rate": [5, 5, 5]}}]}]})",
                    "shape 0"},
        BadDataCase{"a stretch length that is not a whole number",
                    3,
                    {},
                    R"({"difficulty": [{"round": [{"roundCount": "2", "data": {"rate": [1, 1, 1]}}]}]})",
                    "profile 0 stretch 0: 'roundCount' is not a whole number"},
        BadDataCase{"weights that are not whole numbers",
                    3,
                    {},
                    R"({"difficulty": [{"round": [{"roundCount": 0, "data": {"rate": [1, "2", 1]}}]}]})",
                    "profile 0 stretch 0 data: 'rate' is not a list of whole numbers",
                    2},
        BadDataCase{"a stretch that is not a record",
                    3,
                    {},
                    R"({"difficulty": [{"round": [7]}]})",
                    "profile 0 stretch 0: not a record",
                    2},
        BadDataCase{"profiles that are not a list",
                    3,
                    {},
                    R"({"difficulty": {"round": []}})",
                    "'difficulty' is not a list; every shape is offered alike"},
        BadDataCase{
            "a weights asset whose weights are not numbers",
            3,
            {},
            R"({"difficulty": [{"round": [{"roundCount": 0, "data": "Config/BlockDifficulty/Bad"}]}]})",
            "profile 0 stretch 0 (Config/BlockDifficulty/Bad): 'rate' is not a list of whole numbers",
            2},
        BadDataCase{"no catalogue",
                    0,
                    {},
                    R"({"difficulty": [{"round": [{"roundCount": 0, "data": {"rate": [1]}}]}]})",
                    "catalogue size 0"},
        BadDataCase{"profiles not JSON", 2, {}, "{not json", "Profiles"}));
