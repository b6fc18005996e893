#include "shell/UIFTUETimeProcess.h"

#include "foundation/UIManager.h"
#include "platform/resources/Template.h"
#include "shell/FTUEManager.h"

void UIFTUETimeProcess::OnGuildTimeProcessBtn() {
    FTUEManager::Instance().FinishIfStarted();
    UIManager& ui = UIManager::Instance();
    ui.ShowUI("GuideTimeProcess", ui.defaultUIParent.Get());
    // The server window's buttons are released here once it exists (SetAllButtonsEnable(true)).
}

REGISTER_COMPONENT(UIFTUETimeProcess, UIFTUETimeProcess) {
    type.Handler("OnGuildTimeProcessBtn", &UIFTUETimeProcess::OnGuildTimeProcessBtn);
}
