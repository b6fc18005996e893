#pragma once
#include "platform/app/Startup.h"

namespace platform {

// Runs the game offscreen: fixed frame time, virtual clock, and the automation script if one is given.
// Returns the process exit status.
int RunHeadless(const LaunchOptions& options, const GameEntry& entry);

}  // namespace platform
