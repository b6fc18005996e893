#pragma once
#include "foundation/UI.h"

namespace MiniGame::BugRush {

// The screen the unlimited game shows for 3 seconds before its server window opens.
class BugRushSandbox : public UI {
public:
    // Waits 3 seconds, then closes the screen; start it on the screen.
    platform::Routine ShowRoutine();
};

}  // namespace MiniGame::BugRush
