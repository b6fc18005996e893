// The crash tuning of the shipped error kinds, proved by a seeded player who leaves the server alone.
//
// The arithmetic: a 100-second slice raises an error one time in ten, so an hour away brings 36 slices and
// 3.6 errors. The eight kinds score 8, 10, 5, 5, 6, 30, 5 and 12 (mean 10.1), so an hour adds about 36 points
// and the threshold of 100 falls after about ten errors: about 2.8 hours on average. An hour away is nearly
// always safe, two or three hours threaten a crash, four make one likely, and a day (86 errors, about 875
// points) always brings one.
#include <gtest/gtest.h>

#include "support/ServerFixture.h"

namespace {

class ServerTuningTest : public ServerFixture {};

TEST_F(ServerTuningTest, AFewHoursThreatenACrashAndADayBringsOne) {
    Start();
    ASSERT_EQ(ConfigGlobal::Instance->blueScreenScore, 100);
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
    const double oneHour = crashShare(1), twoHours = crashShare(2), threeHours = crashShare(3),
                 fourHours = crashShare(4), aDay = crashShare(24);
    std::printf("crash share after 1 h %.3f, 2 h %.3f, 3 h %.3f, 4 h %.3f, 24 h %.3f\n", oneHour, twoHours,
                threeHours, fourHours, aDay);
    EXPECT_LT(oneHour, 0.05);
    EXPECT_GT(twoHours, 0.08);
    EXPECT_LT(twoHours, 0.35);
    EXPECT_GT(threeHours, 0.35);
    EXPECT_LT(threeHours, 0.75);
    EXPECT_GT(fourHours, 0.65);
    EXPECT_EQ(aDay, 1.0);
}

}  // namespace
