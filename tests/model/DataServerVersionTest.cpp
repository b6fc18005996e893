/*
 * Runs DataServerVersion::SplitVersionNum over well-formed and odd version texts and checks both
 * the numbers it returns and the code it writes through its second argument.
 */
#include "model/DataServerVersion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct VersionCase {
    std::string version;
    std::vector<int> numbers;
    int code;  // starting from 77, so an untouched code shows
};
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.version);
}

class SplitVersionNumTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(SplitVersionNumTest, GivesNumbersAndCode) {
    int code = 77;
    EXPECT_EQ(DataServerVersion::SplitVersionNum(GetParam().version, code), GetParam().numbers);
    EXPECT_EQ(code, GetParam().code) << "\"" << GetParam().version << "\"";
}

// With two or more parts the code is the first times 100 plus the second: "2.34" gives 234 and
// "+2.-1" gives 200 - 1 = 199. A single part leaves the 77. A part that is no whole number or is
// too large counts as 0, so "2.3a" gives 200.
INSTANTIATE_TEST_SUITE_P(
    Versions, SplitVersionNumTest,
    ::testing::Values(VersionCase{"1.2.3", {1, 2, 3}, 102}, VersionCase{"2.34", {2, 34}, 234},
                      VersionCase{"2.35", {2, 35}, 235}, VersionCase{"3", {3}, 77}, VersionCase{"", {0}, 77},
                      VersionCase{"1.x", {1, 0}, 100}, VersionCase{"x.5", {0, 5}, 5},
                      VersionCase{"1..2", {1, 0, 2}, 100}, VersionCase{".", {0, 0}, 0},
                      VersionCase{" 2 . 35 ", {2, 35}, 235}, VersionCase{"+2.-1", {2, -1}, 199},
                      VersionCase{"2.3a", {2, 0}, 200}, VersionCase{"99999999999.1", {0, 1}, 1}),
    [](const auto& info) { return "Version" + std::to_string(info.index); });

}  // namespace
