#pragma once
#include "minigames/bug_rush/BugRushConfig.h"
#include "platform/core/Random.h"

namespace MiniGame::BugRush {

// The rules of the error ticks and of the speed ramp, shared by the playing modes and the tuning bot.
namespace BugRushTicks {

// Errors are decided every 0.1 seconds of scaled time.
inline constexpr double TickSeconds = 0.1;

// One error tick of `step` seconds: true when it brings a new error (a draw of 0 from 0 .. rate - 1, or
// more than maxNoErrorSec without one); `noErrorSec` counts the scaled time since the last new error.
bool ErrorTick(const BugRushConfig& config, double step, double& noErrorSec, platform::Random& random);

// The speed factor of the unlimited game after `realTime` seconds of play: 10, 5, 3 or 2 once the play
// time is strictly above time10, time5, time3 or time2 (tested in that order), else 1.
int TargetTimeScale(const BugRushConfig& config, double realTime);

// Runs every tick due in `deltaTime` (scaled seconds not yet consumed), taking 0.1 off for each;
// `tick()` returns false to end the game, and the ticks still due are then dropped.
template <class Tick>
void RunDueTicks(double& deltaTime, Tick&& tick) {
    while (deltaTime > TickSeconds) {
        deltaTime -= TickSeconds;
        if (!tick()) {
            deltaTime = 0;
            return;
        }
    }
}

}  // namespace BugRushTicks
}  // namespace MiniGame::BugRush
