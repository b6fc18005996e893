/*
 * Fills the crash screen with this run's time and the saved record. An accepted tap clears the
 * saved server, starts the reboot, stops the running server and destroys the screen, in that
 * order.
 */
#include "server/BlueScreen.h"

#include "desk/GameContext.h"
#include "desk/Reboot.h"
#include "errors/ServerText.h"
#include "foundation/Localization.h"
#include "model/Data.h"
#include "platform/resources/Template.h"
#include "services/Analytics.h"
#include "services/CommonAds.h"

void BlueScreen::Init(int serverRunTime, BlueScreenSource from) {
    source = from;
    const Data* data = GameContext::Saved();
    // Without saved data or a record, the longest run shows as time 0.
    const int record = data && data->record ? data->record->serverRuntimeRecord : 0;
    Fill({Localization::Get("BlueScreenTitle"), ServerText::Format("BlueScreenRuntime", {TimeText(serverRunTime)}),
          ServerText::Format("BlueScreenMaxRuntime", {TimeText(record)}),
          Localization::Get("BlueScreenPressAnyKeyRestart")});
}

void BlueScreen::AfterDelay() {
    if (GameContext::Ads().Interstitial.Show()) Analytics::EventAdsInterstitial("bugrush");
}

void BlueScreen::Close() {
    if (!BeginClose()) return;
    Data::ClearDataServerSave();
    Reboot::ShowWithFinishCB(nullptr);
    if (stopServer) stopServer();
    // Last, because stopServer is a member of this component.
    GetNode()->Destroy();
}

REGISTER_COMPONENT(BlueScreen, BlueScreen) {
    type.Handler("Close", &BlueScreen::Close);
}
