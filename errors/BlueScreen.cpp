/*
 * Shows the crash report and resets the server when it is dismissed. Init fills the labels and
 * starts CloseEnableRoutine, which holds the screen for 3 seconds, may show an ad and then sets
 * closeEnable. Until then Close returns without doing anything. The Close that gets through hides
 * the crash in ServerRunManager, clears the saved server, starts the reboot and stops the server
 * run before it asks for the node's destruction.
 */
#include "errors/BlueScreen.h"

#include <fmt/format.h>

#include "desk/Reboot.h"
#include "errors/RandUtil.h"
#include "errors/ServerText.h"
#include "foundation/Localization.h"
#include "foundation/UIManager.h"
#include "model/Data.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"
#include "server/ServerRunManager.h"
#include "services/Analytics.h"
#include "services/CommonAds.h"

// Uses the same five keys as Write; a key changed in only one of the two would lose that reference
// when a written template is read back.
void BlueScreen::Read(platform::TemplateReader& r) {
    r.Ref("reportErrorText", reportErrorText);
    r.Ref("reportTimeText", reportTimeText);
    r.Ref("recordTimeText", recordTimeText);
    r.Ref("titleText", titleText);
    r.Ref("pressContinueText", pressContinueText);
}

void BlueScreen::Write(platform::TemplateWriter& w) const {
    w.Ref("reportErrorText", reportErrorText);
    w.Ref("reportTimeText", reportTimeText);
    w.Ref("recordTimeText", recordTimeText);
    w.Ref("titleText", titleText);
    w.Ref("pressContinueText", pressContinueText);
}

// 3605 gives "1 hour, 5 second": 3605 / 3600 = 1, the minute part is 60 % 60 = 0 and is left out,
// and 3605 % 60 = 5. Seconds are printed even at 0, so the text is not empty.
std::string BlueScreen::TimeText(int64_t t) {
    t = std::max<int64_t>(0, t);
    const int64_t day = t / 86400, hour = (t / 3600) % 24, minute = (t / 60) % 60, second = t % 60;
    std::string out;
    if (day > 0) out += fmt::format("{} day,", day);
    if (hour > 0) out += fmt::format("{} hour, ", hour);
    if (minute > 0) out += fmt::format("{} minute, ", minute);
    out += fmt::format("{} second", second);
    return out;
}

void BlueScreen::Init(int serverRunTime, BlueScreenSource from) {
    source = from;
    closeEnable = false;
    if (pressContinueText) pressContinueText->GetNode()->SetActive(false);
    std::string a = RandUtil::HexInt8UperCase();
    std::string b = RandUtil::HexInt16UperCase();
    std::string c = RandUtil::HexInt32UperCase(true);
    if (reportErrorText) reportErrorText->SetText(ServerText::Format("BlueScreenReportError", {a, b, c}));
    StartRoutine(CloseEnableRoutine());
    if (titleText) titleText->SetText(Localization::Get("BlueScreenTitle"));
    if (reportTimeText)
        reportTimeText->SetText(ServerText::Format("BlueScreenRuntime", {TimeText(serverRunTime)}));
    // Without saved data the longest run counts as 0, which TimeText turns into "0 second".
    const int record =
        Data::Instance && Data::Instance->record ? Data::Instance->record->serverRuntimeRecord : 0;
    if (recordTimeText)
        recordTimeText->SetText(ServerText::Format("BlueScreenMaxRuntime", {TimeText(record)}));
    if (pressContinueText) pressContinueText->SetText(Localization::Get("BlueScreenPressAnyKeyRestart"));
}

platform::Routine BlueScreen::CloseEnableRoutine() {
    if (pressContinueText) pressContinueText->GetNode()->SetActive(false);
    co_await platform::WaitSeconds(3);
    // The event is sent only when Show returns true. closeEnable is still false here, so a tap
    // can't dismiss the screen before this step.
    if (CommonAds::Instance().Interstitial.Show()) Analytics::EventAdsInterstitial("bugrush");
    closeEnable = true;
    if (pressContinueText) pressContinueText->GetNode()->SetActive(true);
}

void BlueScreen::Close() {
    // The second test keeps a repeated tap, made before the node is gone, from clearing the save
    // and rebooting twice.
    if (!closeEnable || GetNode()->IsDestroyRequested()) return;
    ServerRunManager::Instance().HideBlueScreen();
    if (Data::Instance && Data::Instance->server) Data::Instance->server->isBlueScreen = false;
    Data::ClearDataServerSave();
    Reboot::ShowWithFinishCB(nullptr);
    ServerRunManager::Instance().SetServerRun(false);
    GetNode()->Destroy();
}

REGISTER_COMPONENT(BlueScreen, BlueScreen) {
    type.Handler("Close", &BlueScreen::Close);
}
