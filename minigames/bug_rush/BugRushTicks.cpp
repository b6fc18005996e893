/*
 * Decides when a new error is due and which speed factor applies.
 */
#include "minigames/bug_rush/BugRushTicks.h"

namespace MiniGame::BugRush::BugRushTicks {

bool ErrorTick(const BugRushConfig& config, double step, double& noErrorSec, platform::Random& random) {
    // With a rate of 4 one draw in four is 0 on average; at 1 or below each tick brings an error.
    const int draw = config.rate <= 1 ? 0 : random.Range(0, config.rate);
    if (draw != 0) {
        noErrorSec += step;
        if (noErrorSec <= config.maxNoErrorSec) return false;
    }
    noErrorSec = 0;
    return true;
}

int TargetTimeScale(const BugRushConfig& config, double realTime) {
    // Highest threshold first, or time2 would hide the others.
    if (realTime > config.time10) return 10;
    if (realTime > config.time5) return 5;
    if (realTime > config.time3) return 3;
    if (realTime > config.time2) return 2;
    return 1;
}

}  // namespace MiniGame::BugRush::BugRushTicks
