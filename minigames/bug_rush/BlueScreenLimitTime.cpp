#include "minigames/bug_rush/BlueScreenLimitTime.h"

#include "desk/MiniGameManager.h"
#include "desktop/Desktop.h"
#include "errors/BlueScreen.h"
#include "errors/RandUtil.h"
#include "errors/ServerText.h"
#include "foundation/Localization.h"
#include "model/Data.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"
#include "server/ServerRunManager.h"
#include "services/Analytics.h"
#include "services/CommonAds.h"

namespace MiniGame::BugRush {

void BlueScreenLimitTime::Read(platform::TemplateReader& r) {
    r.Ref("reportErrorText", reportErrorText);
    r.Ref("reportTimeText", reportTimeText);
    r.Ref("recordTimeText", recordTimeText);
    r.Ref("titleText", titleText);
    r.Ref("pressContinueText", pressContinueText);
}

void BlueScreenLimitTime::Write(platform::TemplateWriter& w) const {
    w.Ref("reportErrorText", reportErrorText);
    w.Ref("reportTimeText", reportTimeText);
    w.Ref("recordTimeText", recordTimeText);
    w.Ref("titleText", titleText);
    w.Ref("pressContinueText", pressContinueText);
}

void BlueScreenLimitTime::Init(int serverRunTime, int score, BlueScreenSource from, int limit) {
    source = from;
    timeLimit = limit;
    closeEnable = false;
    if (pressContinueText) pressContinueText->GetNode()->SetActive(false);
    std::string a = RandUtil::HexInt8UperCase();
    std::string b = RandUtil::HexInt16UperCase();
    std::string c = RandUtil::HexInt32UperCase(true);
    if (reportErrorText) reportErrorText->SetText(ServerText::Format("BlueScreenReportError", {a, b, c}));
    StartRoutine(CloseEnableRoutine());
    if (titleText) titleText->SetText(Localization::Get("BlueScreenTitleBugRush"));
    if (reportTimeText)
        reportTimeText->SetText(
            ServerText::Format("BlueScreenBugRushRuntime", {BlueScreen::TimeText(serverRunTime)}));
    if (recordTimeText)
        recordTimeText->SetText(ServerText::Format("BlueScreenScore", {std::to_string(score)}));
    if (pressContinueText) pressContinueText->SetText(Localization::Get("BlueScreenPressAnyKeyBackDesktop"));
}

platform::Routine BlueScreenLimitTime::CloseEnableRoutine() {
    if (pressContinueText) pressContinueText->GetNode()->SetActive(false);
    co_await platform::WaitSeconds(3);
    if (source == BlueScreenSource::BugRush) {
        CommonAdsInterstitial& ads = CommonAds::Instance().Interstitial;
        const bool shown = timeLimit < 60 ? ads.ShowWithInterval(1) : ads.Show();
        if (shown) Analytics::EventAdsInterstitial("bugrush");
    }
    closeEnable = true;
    if (pressContinueText) pressContinueText->GetNode()->SetActive(true);
}

void BlueScreenLimitTime::Close() {
    if (!closeEnable || GetNode()->IsDestroyRequested()) return;
    ServerRunManager::Instance().HideBlueScreen();
    if (Data::Instance && Data::Instance->server) Data::Instance->server->isBlueScreen = false;
    MiniGameManager::Instance().ExitCurrentMiniGame();
    if (source == BlueScreenSource::BugRushFirstGame && Desktop::Instance) Desktop::Instance->CheckFTUE();
    GetNode()->Destroy();
}

REGISTER_COMPONENT(BlueScreenLimitTime, BlueScreenLimitTime) {
    type.Handler("Close", &BlueScreenLimitTime::Close);
}

}  // namespace MiniGame::BugRush
