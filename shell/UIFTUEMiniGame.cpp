#include "shell/UIFTUEMiniGame.h"

#include "platform/resources/Template.h"
#include "shell/FTUEManager.h"

void UIFTUEMiniGame::OnCloseBtn() {
    FTUEManager::Instance().FinishIfStarted();
    // The server window re-enables its buttons and shows its close and minimize buttons here once it exists.
}

REGISTER_COMPONENT(UIFTUEMiniGame, UIFTUEMiniGame) {
    type.Handler("OnCloseBtn", &UIFTUEMiniGame::OnCloseBtn);
}
