/*
 * Handles the note's close button: it raises TutorialOverSeen, then has the desktop show its icons
 * and tells the server, passing over the desktop or the server when there is none.
 */
#include "desktop/UIFTUEMiniGame.h"

#include "desktop/Desktop.h"
#include "desk/GameEvents.h"
#include "platform/resources/Template.h"
#include "server/ServerBackgroundRun.h"
#include "server/ServerRunManager.h"

void UIFTUEMiniGame::OnCloseBtn() {
    GameEvents::Raise(GameEvent::TutorialOverSeen);
    if (Desktop::Instance) Desktop::Instance->ShowIconsAfterTutorial();
    if (ServerBackgroundRun* server = ServerRunManager::Instance().serverRunLogic.server.Get())
        server->OnMiniGameFTUEOver();
}

REGISTER_COMPONENT(UIFTUEMiniGame, UIFTUEMiniGame) {
    type.Handler("OnCloseBtn", &UIFTUEMiniGame::OnCloseBtn);
}
