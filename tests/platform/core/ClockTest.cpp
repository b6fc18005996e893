/*
 * Checks that UTC text and clock moments convert both ways in whole seconds, and that a virtual
 * clock moves by Advance alone and stops at the end of its range. ParseUtc gives an optional that
 * is empty for unusable text; its value starts the virtual clocks, whose state is read back
 * through FormatUtc.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"

#include <cmath>
#include <limits>

using platform::Clock;

TEST(ClockTest, UtcTextRoundTripsToWholeSeconds) {
    auto t = Clock::ParseUtc("2026-02-28T23:59:59Z");
    ASSERT_TRUE(t);
    EXPECT_EQ(Clock::FormatUtc(*t), "2026-02-28T23:59:59Z");
    // The sum is half a second past midnight on 1 March, 2026 having no 29 February; the fraction
    // is dropped, not rounded up.
    EXPECT_EQ(Clock::FormatUtc(*t + std::chrono::milliseconds(1500)), "2026-03-01T00:00:00Z");
}

TEST(ClockTest, RejectsTextThatIsNotAUtcMoment) {
    for (const char* bad :
         {"", "2026-01-01", "2026-01-01T12:00:00", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z",
          "2026-01-01T24:00:00Z", "01/01/2026 12:00:00", "2026-01-01T12:00:00Zjunk", "9999-12-31T23:59:59Z",
          "1969-12-31T23:59:59Z", "2026-1-01T12:00:00Z", "2026-01-01T12:00:60Z"})
        EXPECT_FALSE(Clock::ParseUtc(bad)) << bad;
}

// The clock holds 1970 to 2262; a move past the end stops there instead of wrapping into the past.
TEST(ClockTest, TheVirtualClockNeverWrapsAround) {
    platform::VirtualClock clock(*Clock::ParseUtc("2261-12-31T23:59:00Z"));
    // The last moment allowed is 2262-01-01T00:00:00Z, 60 s after the start, so 60 still fits and
    // 61 does not.
    EXPECT_TRUE(Clock::CanAdvance(clock.UtcNow(), 60));
    EXPECT_FALSE(Clock::CanAdvance(clock.UtcNow(), 61));
    for (double bad : {9e9, 1e300, std::numeric_limits<double>::infinity(), std::nan(""), -1.0})
        EXPECT_FALSE(Clock::CanAdvance(clock.UtcNow(), bad)) << bad;
    clock.Advance(std::chrono::duration<double>(9e9));
    EXPECT_EQ(Clock::FormatUtc(clock.UtcNow()), "2262-01-01T00:00:00Z");
    clock.Advance(std::chrono::duration<double>(std::nan("")));
    EXPECT_EQ(Clock::FormatUtc(clock.UtcNow()), "2262-01-01T00:00:00Z");
}

TEST(ClockTest, VirtualClockMovesOnlyWhenTold) {
    platform::VirtualClock clock(*Clock::ParseUtc("2026-01-01T12:00:00Z"));
    EXPECT_EQ(Clock::FormatUtc(clock.UtcNow()), "2026-01-01T12:00:00Z");
    clock.Advance(std::chrono::duration<double>(90.5));
    EXPECT_EQ(Clock::FormatUtc(clock.UtcNow()), "2026-01-01T12:01:30Z");
}
