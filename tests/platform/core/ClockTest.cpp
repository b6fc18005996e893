#include <gtest/gtest.h>

#include "platform/core/Clock.h"

using platform::Clock;

TEST(ClockTest, UtcTextRoundTripsToWholeSeconds) {
    auto t = Clock::ParseUtc("2026-02-28T23:59:59Z");
    ASSERT_TRUE(t);
    EXPECT_EQ(Clock::FormatUtc(*t), "2026-02-28T23:59:59Z");
    EXPECT_EQ(Clock::FormatUtc(*t + std::chrono::milliseconds(1500)), "2026-03-01T00:00:00Z");
}

TEST(ClockTest, RejectsTextThatIsNotAUtcMoment) {
    for (const char* bad : {"", "2026-01-01", "2026-01-01T12:00:00", "2026-13-01T00:00:00Z",
                            "2026-02-30T00:00:00Z", "2026-01-01T24:00:00Z", "01/01/2026 12:00:00"})
        EXPECT_FALSE(Clock::ParseUtc(bad)) << bad;
}

TEST(ClockTest, VirtualClockMovesOnlyWhenTold) {
    platform::VirtualClock clock(*Clock::ParseUtc("2026-01-01T12:00:00Z"));
    EXPECT_EQ(Clock::FormatUtc(clock.UtcNow()), "2026-01-01T12:00:00Z");
    clock.Advance(std::chrono::duration<double>(90.5));
    EXPECT_EQ(Clock::FormatUtc(clock.UtcNow()), "2026-01-01T12:01:30Z");
}
