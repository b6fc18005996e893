#include "minigames/bug_rush/BugRushTicks.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {
using namespace MiniGame::BugRush;

BugRushConfig Config(int rate, int maxNoErrorSec) {
    BugRushConfig config;
    config.rate = rate;
    config.maxNoErrorSec = maxNoErrorSec;
    return config;
}

// The errors the ticks bring over `seconds` of scaled time, in frames of `frame` seconds.
int ErrorsOver(const BugRushConfig& config, double seconds, double frame, platform::Random& random) {
    double deltaTime = 0, noErrorSec = 0;
    int errors = 0;
    for (double t = 0; t < seconds - 1e-9; t += frame) {
        deltaTime += frame;
        BugRushTicks::RunDueTicks(deltaTime, [&] {
            errors += BugRushTicks::ErrorTick(config, BugRushTicks::TickSeconds, noErrorSec, random);
            return true;
        });
    }
    return errors;
}

TEST(BugRushTicksTest, RateOneBringsTenErrorsASecondAtEveryFrameRate) {
    for (int rate : {1, 0, -3}) {  // 1 or less: every tick
        for (double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144, 0.25}) {
            SCOPED_TRACE(testing::Message() << "rate " << rate << " frame " << frame);
            platform::Random random(3);
            // The last tick of an exact second is due only in the frame after it.
            EXPECT_NEAR(ErrorsOver(Config(rate, 100), 10.0, frame, random), 100, 1);
        }
    }
}

TEST(BugRushTicksTest, MaxNoErrorSecForcesAnErrorOnTheFirstTickPastIt) {
    // A rate this high never draws 0 in a test's lifetime: only the stretch rule brings errors.
    const BugRushConfig config = Config(INT_MAX, 2);
    platform::Random random(5);
    double noErrorSec = 0;
    std::vector<int> errorTicks;
    for (int tick = 1; tick <= 70; ++tick)
        if (BugRushTicks::ErrorTick(config, 0.1, noErrorSec, random)) errorTicks.push_back(tick);
    // Twenty steps of 0.1 add up to a hair above 2: every 20th tick, counting again from 0 after each.
    EXPECT_EQ(errorTicks, (std::vector<int>{20, 40, 60}));
}

TEST(BugRushTicksTest, TheSpeedRampsThresholdsAreStrict) {
    BugRushConfig config;
    config.time2 = 30;
    config.time3 = 60;
    config.time5 = 90;
    config.time10 = 120;
    const struct {
        double realTime;
        int factor;
    } cases[] = {{0, 1},    {30.0, 1}, {30.1, 2},  {60.0, 2},   {60.1, 3},
                 {90.0, 3}, {90.1, 5}, {120.0, 5}, {120.1, 10}, {5000, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(BugRushTicks::TargetTimeScale(config, c.realTime), c.factor) << c.realTime;
    // Thresholds out of order: the highest factor whose threshold is passed wins, tested from the top.
    config.time2 = 100;
    EXPECT_EQ(BugRushTicks::TargetTimeScale(config, 70), 3);
}

TEST(BugRushTicksTest, ATickThatEndsTheGameDropsTheTicksStillDue) {
    double deltaTime = 0.75;  // seven ticks due
    int ticks = 0;
    BugRushTicks::RunDueTicks(deltaTime, [&] { return ++ticks < 3; });
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(deltaTime, 0);
    deltaTime = 0.75;
    ticks = 0;
    BugRushTicks::RunDueTicks(deltaTime, [&] { return ++ticks > 0; });
    EXPECT_EQ(ticks, 7);
    EXPECT_NEAR(deltaTime, 0.05, 1e-9);
}

}  // namespace
