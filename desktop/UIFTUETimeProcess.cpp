/*
 * Handles the time-lapse button: it raises TimeLapseChosen, opens GuideTimeProcess on the default
 * parent rather than on the note, and enables the server window's buttons again if there is a
 * server.
 */
#include "desktop/UIFTUETimeProcess.h"

#include "foundation/UIManager.h"
#include "desk/GameEvents.h"
#include "platform/resources/Template.h"
#include "server/ServerBackgroundRun.h"
#include "server/ServerRunManager.h"

void UIFTUETimeProcess::OnGuildTimeProcessBtn() {
    GameEvents::Raise(GameEvent::TimeLapseChosen);
    UIManager& ui = UIManager::Instance();
    ui.ShowUI("GuideTimeProcess", ui.defaultUIParent.Get());
    if (ServerBackgroundRun* server = ServerRunManager::Instance().serverRunLogic.server.Get())
        server->SetAllButtonsEnable(true);
}

REGISTER_COMPONENT(UIFTUETimeProcess, UIFTUETimeProcess) {
    type.Handler("OnGuildTimeProcessBtn", &UIFTUETimeProcess::OnGuildTimeProcessBtn);
}
