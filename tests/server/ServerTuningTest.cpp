// The crash tuning of the shipped error kinds, proved by a seeded player who leaves the server alone: one
// who looks in a few times a day and sleeps eight hours.
//
// The arithmetic: a 100-second slice raises an error one time in ten, so an hour away brings 36 slices and
// 3.6 errors. The eight kinds score 8, 10, 5, 5, 6, 30, 5 and 12 (mean 10.1), so an hour adds about 36 points
// and the threshold of 290 falls after about 29 errors: about eight hours on average. Four hours away (about
// 146 points) are nearly always safe, a night's sleep crashes about every second server, and a day (86
// errors, about 875 points) nearly always does.
#include <gtest/gtest.h>

#include "support/ServerFixture.h"

namespace {

class ServerTuningTest : public ServerFixture {};

TEST_F(ServerTuningTest, ANightAwayCrashesAboutHalfTheServersAndADayNearlyAll) {
    Start();
    ASSERT_EQ(ConfigGlobal::Instance->blueScreenScore, 290);
    ServerErrorManager manager;
    auto crashShare = [&](double hours) {
        const int runs = 1000;
        int crashed = 0;
        for (int seed = 1; seed <= runs; ++seed) {
            platform::Random random(uint64_t(seed) * 7919 + uint64_t(hours * 10));
            manager.totalErrorScore = 0;
            crashed += ServerRunLogic::RollSlices(int64_t(hours * 3600), manager, random).crashed;
        }
        return double(crashed) / runs;
    };
    const double hours[] = {1, 2, 4, 6, 8, 10, 12, 16, 24};
    double share[std::size(hours)];
    std::printf("hours away | servers crashed\n");
    for (size_t i = 0; i < std::size(hours); ++i) {
        share[i] = crashShare(hours[i]);
        std::printf("%10.0f | %5.1f %%\n", hours[i], share[i] * 100);
    }
    const double fourHours = share[2], eightHours = share[4], aDay = share[8];
    EXPECT_LE(fourHours, 0.10);
    EXPECT_GT(eightHours, 0.35);
    EXPECT_LT(eightHours, 0.65);
    EXPECT_GE(aDay, 0.95);
    // More time away never crashes fewer servers.
    for (size_t i = 1; i < std::size(hours); ++i) EXPECT_GE(share[i] + 0.02, share[i - 1]) << hours[i];
}

}  // namespace
