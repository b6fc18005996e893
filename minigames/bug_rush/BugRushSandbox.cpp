/*
 * Holds the screen for three seconds and then destroys its node, which ends the routine the
 * unlimited game waits for.
 */
#include "minigames/bug_rush/BugRushSandbox.h"

#include "platform/resources/Template.h"

namespace MiniGame::BugRush {

platform::Routine BugRushSandbox::ShowRoutine() {
    co_await platform::WaitSeconds(3);
    GetNode()->Destroy();
}

REGISTER_COMPONENT(BugRushSandbox, BugRushSandbox) {}

}  // namespace MiniGame::BugRush
