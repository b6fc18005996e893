#pragma once
#include "platform/app/Startup.h"

namespace platform {

// Runs the game in a real window until it is closed. Returns the process exit status.
int RunWindowed(const LaunchOptions& options, const GameEntry& entry);

}  // namespace platform
