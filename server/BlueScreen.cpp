#include "server/BlueScreen.h"

#include "desk/Reboot.h"
#include "errors/ServerText.h"
#include "foundation/Localization.h"
#include "model/Data.h"
#include "platform/resources/Template.h"
#include "server/ServerRunManager.h"
#include "services/Analytics.h"
#include "services/CommonAds.h"

void BlueScreen::Init(int serverRunTime, BlueScreenSource from) {
    source = from;
    const int record =
        Data::Instance && Data::Instance->record ? Data::Instance->record->serverRuntimeRecord : 0;
    Fill({Localization::Get("BlueScreenTitle"), ServerText::Format("BlueScreenRuntime", {TimeText(serverRunTime)}),
          ServerText::Format("BlueScreenMaxRuntime", {TimeText(record)}),
          Localization::Get("BlueScreenPressAnyKeyRestart")});
}

void BlueScreen::AfterDelay() {
    if (CommonAds::Instance().Interstitial.Show()) Analytics::EventAdsInterstitial("bugrush");
}

void BlueScreen::Close() {
    if (!BeginClose()) return;
    Data::ClearDataServerSave();
    Reboot::ShowWithFinishCB(nullptr);
    ServerRunManager::Instance().SetServerRun(false);
    GetNode()->Destroy();
}

REGISTER_COMPONENT(BlueScreen, BlueScreen) {
    type.Handler("Close", &BlueScreen::Close);
}
