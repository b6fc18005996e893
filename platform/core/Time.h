#pragma once
#include <cstdint>

namespace platform {

// Frame timing: game time advances by the frame step, never by reading a system timer.
struct Time {
    float deltaTime = 0;
    double time = 0;                  // game time since start
    double realtimeSinceStartup = 0;  // wall time since start (virtual in headless runs)
    uint64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
};

}  // namespace platform
