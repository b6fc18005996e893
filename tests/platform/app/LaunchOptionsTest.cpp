/*
 * Checks how the command line is turned into launch options, from both sides of each limit. A
 * table of bad values goes through ParseLaunchOptions one row at a time, and each has to be
 * refused with exactly the expected message. A separate test feeds values on the limits
 * themselves, which have to be accepted.
 */
#include "platform/app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::ParseLaunchOptions;

namespace {

// Values the game can't represent, or with junk around them, end the start with one line (exit 2)
// instead of wrapping around or falling back to the player's own data folder.
struct BadOption {
    std::vector<std::string> args;
    // Not owned: it points to a literal or into one of the strings below, which must outlive the
    // test run.
    const char* error;
};
// GoogleTest finds this by the argument's type when it prints a row, so it has to stay in the same
// namespace as BadOption. The quotes make empty values and leading blanks visible.
void PrintTo(const BadOption& c, std::ostream* os) {
    for (auto& a : c.args) *os << '"' << a << "\" ";
}
class BadOptionTest : public ::testing::TestWithParam<BadOption> {};

TEST_P(BadOptionTest, IsRefusedWithOneLine) {
    std::string error;
    EXPECT_FALSE(ParseLaunchOptions(GetParam().args, error));
    EXPECT_EQ(error, GetParam().error);
}

// The part of the message after the value, shared by the --clock rows.
constexpr const char* kClock =
    "is not a UTC time like 2026-01-01T12:00:00Z from 1970-01-01T00:00:00Z to 2262-01-01T00:00:00Z";
std::string ClockError(const std::string& v) {
    return "--clock " + v + " " + kClock;
}
// These are named strings and not temporaries because the rows keep only a pointer to the text.
// Signed 64-bit nanoseconds since 1970 run out on 2262-04-11, so kPast is a time that such a count
// can't hold.
const std::string kLate = ClockError("9999-12-31T23:59:59Z"), kEarly = ClockError("1969-12-31T23:59:59Z"),
                  kJunk = ClockError("2026-01-01T12:00:00Zjunk"), kPast = ClockError("2262-04-12T00:00:00Z"),
                  kSpace = ClockError(" 2026-01-01T12:00:00Z"), kSign = ClockError("+026-01-01T12:00:00Z");

// Several rows aim at lenient number parsing: trailing junk, a leading blank, a plus sign, a width
// beyond 32 bits. A nan compares false with both limits, so a check for "too small or too large"
// alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Options, BadOptionTest,
    ::testing::Values(
        BadOption{{"--data-dir", ""}, "--data-dir needs a folder name"},
        BadOption{{"--script", ""}, "--script needs a file name"},
        BadOption{{"--size", "800x600junk"}, "--size 800x600junk is not WxH (64 to 8192 pixels each)"},
        BadOption{{"--size", "800x600x2"}, "--size 800x600x2 is not WxH (64 to 8192 pixels each)"},
        BadOption{{"--size", " 800x600"}, "--size  800x600 is not WxH (64 to 8192 pixels each)"},
        BadOption{{"--size", "+800x600"}, "--size +800x600 is not WxH (64 to 8192 pixels each)"},
        BadOption{{"--size", "800x+600"}, "--size 800x+600 is not WxH (64 to 8192 pixels each)"},
        BadOption{{"--size", "99999999999x600"},
                  "--size 99999999999x600 is not WxH (64 to 8192 pixels each)"},
        BadOption{{"--clock", "9999-12-31T23:59:59Z"}, kLate.c_str()},
        BadOption{{"--clock", "1969-12-31T23:59:59Z"}, kEarly.c_str()},
        BadOption{{"--clock", "2262-04-12T00:00:00Z"}, kPast.c_str()},
        BadOption{{"--clock", "2026-01-01T12:00:00Zjunk"}, kJunk.c_str()},
        BadOption{{"--clock", " 2026-01-01T12:00:00Z"}, kSpace.c_str()},
        BadOption{{"--clock", "+026-01-01T12:00:00Z"}, kSign.c_str()},
        BadOption{{"--dt", "1e-300"}, "--dt 1e-300 is not a frame time in seconds (0.0001 to 1)"},
        BadOption{{"--dt", "nan"}, "--dt nan is not a frame time in seconds (0.0001 to 1)"},
        BadOption{{"--dt", "inf"}, "--dt inf is not a frame time in seconds (0.0001 to 1)"},
        BadOption{{"--dt", ""}, "--dt  is not a frame time in seconds (0.0001 to 1)"},
        BadOption{{"--dt", "0.01s"}, "--dt 0.01s is not a frame time in seconds (0.0001 to 1)"},
        BadOption{{"--dpi", "39"}, "--dpi 39 is not a whole number of dots per inch (40 to 1600)"},
        BadOption{{"--dpi", "420.5"}, "--dpi 420.5 is not a whole number of dots per inch (40 to 1600)"},
        BadOption{{"--dpi", "1601"}, "--dpi 1601 is not a whole number of dots per inch (40 to 1600)"}));

TEST(LaunchOptionsTest, ValuesAtTheEdgesAreTaken) {
    std::string error;
    auto o = ParseLaunchOptions(
        {"--size", "64x8192", "--clock", "1970-01-01T00:00:00Z", "--dt", "0.0001", "--data-dir", "d"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->size.x, 64);
    EXPECT_EQ(o->size.y, 8192);
    EXPECT_FLOAT_EQ(o->dt, 0.0001f);
    // An option that wasn't given stays empty instead of taking a default.
    EXPECT_FALSE(o->dpi);
    auto dense = ParseLaunchOptions({"--dpi", "420"}, error);
    ASSERT_TRUE(dense) << error;
    // 420 / 160 = 2.625.
    EXPECT_FLOAT_EQ(platform::DensityOfDpi(*dense->dpi), 2.625f);
    // The upper limit belongs to the range.
    EXPECT_TRUE(ParseLaunchOptions({"--clock", "2262-01-01T00:00:00Z"}, error)) << error;
}

}  // namespace
