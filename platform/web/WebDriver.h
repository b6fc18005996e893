#pragma once
#include "platform/app/Startup.h"

namespace platform {

// Runs the game in a browser page: the page's animation frames step the loop, the canvas fills the page
// at the screen's pixel density, touches and the mouse come as in the window, and the page being hidden
// or closed is the app going to the background. Returns at once; the page keeps the game running.
int RunInBrowser(const LaunchOptions& options, const GameEntry& entry);

}  // namespace platform
