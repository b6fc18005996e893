#include "minigames/mirrapix/UIMiniGameMirrapix.h"

#include "desk/MiniGameManager.h"
#include "platform/resources/Template.h"

namespace MiniGame::Mirrapix {

void UIMiniGameMirrapix::Start() {
    entered_ = true;
    MiniGameManager::Instance().EnterGame(this);
}

void UIMiniGameMirrapix::Exit() {
    GetNode()->Destroy();
}

void UIMiniGameMirrapix::OnClose() {
    Exit();
}

void UIMiniGameMirrapix::OnDestroy() {
    UI::OnDestroy();
    // A window closed before its first frame never entered, and must not end another mini-game.
    if (entered_) MiniGameManager::Instance().OnCurrentMiniGameExit();
}

REGISTER_COMPONENT(UIMiniGameMirrapix, MiniGame::Mirrapix::UIMiniGameMirrapix) {
    type.Handler("OnClose", &UIMiniGameMirrapix::OnClose);
}

}  // namespace MiniGame::Mirrapix
