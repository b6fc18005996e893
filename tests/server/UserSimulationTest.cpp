/*
 * These tests check the simulated users of a server and the text helpers behind their complaints.
 * Most of them draw from a random source many times and then compare the range or set of results,
 * so a single draw proves nothing by itself. The user count and the complaint list live in
 * singletons, which the fixture renews around each test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "errors/RandUtil.h"
#include "errors/ServerText.h"
#include "server/UserIssueManager.h"
#include "server/UserNumSimulate.h"
#include "support/EngineFixture.h"

namespace {

// Both singletons are reset before and after a test while the engine is up, so a count or a
// replaced complaint list can't leak into the next test.
class UserSimulationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UserNumSimulate::ResetInstanceForTests();
        UserIssueManager::ResetInstanceForTests();
    }
    void TearDown() override {
        UserNumSimulate::ResetInstanceForTests();
        UserIssueManager::ResetInstanceForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(UserSimulationTest, AResumeDrawsACountForTheServersAge) {
    struct Case {
        float time;
        int lo, hi;
    };
    // The limits belong to the lower band: age 20 still gives no users and 20.5 gives 1 to 19,
    // just as 1000 still gives 1 to 19 and 1000.5 gives 5 to 49. With 500 draws, both ends of a
    // band are all but sure to turn up.
    for (Case c :
         {Case{0, 0, 0}, Case{20, 0, 0}, Case{20.5f, 1, 19}, Case{1000, 1, 19}, Case{1000.5f, 5, 49}}) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            UserNumSimulate::Instance().UpdateStatedTime(c.time);
            seen.insert(UserNumSimulate::Instance().CurUserNum());
        }
        EXPECT_EQ(*seen.begin(), c.lo) << c.time;
        EXPECT_EQ(*seen.rbegin(), c.hi) << c.time;
    }
}

TEST_F(UserSimulationTest, TheDriftFollowsTheTableAndNeverGoesBelowZero) {
    struct Case {
        float time;
        int users, chance;
    };
    // The pairs sit on either side of the table's limits. At age 1001, 4 users give 90 but 5 give
    // 70, and 29 users give 70 but 30 give 30.
    for (Case c : {Case{1001, 4, 90}, Case{1001, 5, 70}, Case{1001, 29, 70}, Case{1001, 30, 30},
                   Case{21, 0, 60}, Case{1000, 5, 50}, Case{500, 30, 20}, Case{20, 40, 60}})
        EXPECT_EQ(UserNumSimulate::UpChance(c.time, c.users), c.chance) << c.time << " " << c.users;
    UserNumSimulate& users = UserNumSimulate::Instance();
    users.UpdateStatedTime(0);
    // A step of zero seconds keeps the server at age 0 while the count is still updated, which
    // tries the lower limit 2000 times.
    for (int i = 0; i < 2000; ++i) {
        users.UpdateIncTimeSec(0);
        ASSERT_GE(users.CurUserNum(), 0);
    }
    // An old server climbs toward about 30 and stays near it.
    users.UpdateStatedTime(5000);
    double sum = 0;
    // The first 2000 steps let the count settle and only the later 2000 enter the mean. The age
    // grows by one second a step, from 5000 to 9000.
    for (int i = 0; i < 4000; ++i) {
        users.UpdateIncTimeSec(1);
        if (i >= 2000) sum += users.CurUserNum();
    }
    EXPECT_NEAR(sum / 2000, 30, 3);
    EXPECT_FLOAT_EQ(users.startedTime, 9000);
}

TEST_F(UserSimulationTest, IssueTextsNeverUseTheLastPieceOfTheSplit) {
    UserIssueManager& issues = UserIssueManager::Instance();
    EXPECT_GE(issues.userIssueTextList.size(), 41u)
        << "at least 40 complaints and the piece after the last line";
    // The closing line break makes a third, empty piece, which must never be drawn.
    issues.userIssueTextList = ServerText::SplitLines("A\nB\n");
    ASSERT_EQ(issues.userIssueTextList.size(), 3u);
    std::set<std::string> texts;
    for (int i = 0; i < 300; ++i) {
        std::string t = issues.GetRandomIssueText();
        ASSERT_EQ(t.rfind("User", 0), 0u) << t;
        const size_t colon = t.find(':');
        // The number stands between "User" and the colon, so "User57:A" gives user 57 and text
        // "A".
        const int user = std::stoi(t.substr(4, colon - 4));
        EXPECT_GE(user, 1);
        EXPECT_LE(user, 9999);
        texts.insert(t.substr(colon + 1));
    }
    EXPECT_EQ(texts, (std::set<std::string>{"A", "B"}));
}

TEST_F(UserSimulationTest, HexTextsHaveTheirLengthCaseAndPrefix) {
    // Decimal digits pass in either case, since they are neither upper nor lower.
    auto hex = [](const std::string& s, bool upper) {
        for (char ch : s)
            if (!std::isxdigit(static_cast<unsigned char>(ch)) ||
                (upper ? std::islower(ch) : std::isupper(ch)))
                return false;
        return true;
    };
    for (int i = 0; i < 200; ++i) {
        std::string a = RandUtil::HexInt32UperCase(true);
        ASSERT_EQ(a.size(), 10u);
        EXPECT_EQ(a.substr(0, 2), "0x");
        EXPECT_TRUE(hex(a.substr(2), true)) << a;
        std::string b = RandUtil::HexInt32LowerCase(false);
        ASSERT_EQ(b.size(), 8u);
        EXPECT_TRUE(hex(b, false)) << b;
        EXPECT_EQ(RandUtil::HexInt8UperCase().size(), 2u);
        EXPECT_TRUE(hex(RandUtil::HexInt16UperCase(), true));
    }
    std::set<char> digits;
    for (int i = 0; i < 2000; ++i) digits.insert(RandUtil::HexCharLowerCase());
    EXPECT_EQ(digits.size(), 16u);
}

TEST_F(UserSimulationTest, SplitLinesKeepsEveryPiece) {
    EXPECT_EQ(ServerText::SplitLines(""), (std::vector<std::string>{""}));
    EXPECT_EQ(ServerText::SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(ServerText::SplitLines("a\n"), (std::vector<std::string>{"a", ""}));
}

TEST_F(UserSimulationTest, AFormatThatIsNotOneIsShownAsItIs) {
    EXPECT_EQ(ServerText::FormatText("Drive {0}: {1}", {"A", "x"}), "Drive A: x");
    EXPECT_EQ(ServerText::FormatText("broken {0", {"A"}), "broken {0");
    EXPECT_EQ(ServerText::FormatText("needs {2}", {"A"}), "needs {2}");
    // Only the two formats that can't be filled add an error; the good one adds none.
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
