/*
 * Fills the closing screen of a game, asks for an interstitial ad after the delay, and on closing
 * exits the mini game before destroying its own node. Init stores the source and time limit that
 * AfterDelay and Close branch on, so it has to run before them.
 */
#include "minigames/bug_rush/BlueScreenLimitTime.h"

#include "desk/GameContext.h"
#include "desk/GameEvents.h"
#include "desk/MiniGameManager.h"
#include "errors/ServerText.h"
#include "foundation/Localization.h"
#include "platform/resources/Template.h"
#include "services/Analytics.h"
#include "services/CommonAds.h"

namespace MiniGame::BugRush {

void BlueScreenLimitTime::Init(int serverRunTime, int score, BlueScreenSource from, int limit) {
    source = from;
    timeLimit = limit;
    Fill({Localization::Get("BlueScreenTitleBugRush"),
          ServerText::Format("BlueScreenBugRushRuntime", {TimeText(serverRunTime)}),
          ServerText::Format("BlueScreenScore", {std::to_string(score)}),
          Localization::Get("BlueScreenPressAnyKeyBackDesktop")});
}

void BlueScreenLimitTime::AfterDelay() {
    if (source != BlueScreenSource::BugRush) return;
    CommonAdsInterstitial& ads = GameContext::Ads().Interstitial;
    // A limit of 59 goes through ShowWithInterval(1); 60 and above, the unlimited 99999 included,
    // goes through Show.
    const bool shown = timeLimit < 60 ? ads.ShowWithInterval(1) : ads.Show();
    if (shown) Analytics::EventAdsInterstitial("bugrush");
}

void BlueScreenLimitTime::Close() {
    if (!BeginClose()) return;
    MiniGameManager::Instance().ExitCurrentMiniGame();
    if (source == BlueScreenSource::BugRushFirstGame) GameEvents::Raise(GameEvent::DeskShown);
    GetNode()->Destroy();
}

REGISTER_COMPONENT(BlueScreenLimitTime, BlueScreenLimitTime) {
    type.Handler("Close", &BlueScreenLimitTime::Close);
}

}  // namespace MiniGame::BugRush
