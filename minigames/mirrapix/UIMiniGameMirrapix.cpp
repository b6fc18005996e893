/*
 * Registers the window's close handler by name and passes the press on to the inherited Leave.
 */
#include "minigames/mirrapix/UIMiniGameMirrapix.h"

#include "platform/core/ComponentRegistry.h"

namespace MiniGame::Mirrapix {

void UIMiniGameMirrapix::OnClose() {
    Leave();
}

REGISTER_COMPONENT(UIMiniGameMirrapix, MiniGame::Mirrapix::UIMiniGameMirrapix) {
    type.Handler("OnClose", &UIMiniGameMirrapix::OnClose);
}

}  // namespace MiniGame::Mirrapix
