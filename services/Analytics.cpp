/*
 * Builds event names from fixed prefixes and the caller's suffix, then hands them to
 * AnalyticsBase, which sends at once when the service is ready and otherwise holds them.
 */
#include "services/Analytics.h"

#include <fmt/format.h>

#include "services/AnalyticsBase.h"

void Analytics::NewUserStep(int step) {
    AnalyticsBase::LogEvent("new_user_step_" + std::to_string(step));
}

void Analytics::EventAdsLoadInterstitial() {
    AnalyticsBase::LogEvent("ads_load_interstitial");
}

void Analytics::EventAdsInterstitial(const std::string& pos) {
    // The suffix is added unchanged, so each distinct pos becomes an event name of its own.
    AnalyticsBase::LogEvent("ads_interstitial_" + pos);
}

void Analytics::EventAdsLoadRewarded() {
    AnalyticsBase::LogEvent("ads_load_rewarded");
}

void Analytics::EventOutLink(const std::string& pos) {
    AnalyticsBase::LogEvent("out_link_" + pos);
}

void Analytics::EventMiniGameStartNew(const std::string& pos) {
    // An event during the tutorial is dropped, not held for later.
    if (IsTutorialOver()) AnalyticsBase::LogEvent("minigame_startnew_" + pos);
}

void Analytics::EventMiniGameExit(const std::string& pos) {
    // Checked again at exit: a game started in the tutorial but left after it sends an exit
    // without a start.
    if (IsTutorialOver()) AnalyticsBase::LogEvent("minigame_exit_" + pos);
}

void Analytics::EventMirrapix(const std::string& evt) {
    AnalyticsBase::LogEvent("mirrapix_" + evt);
}

void Analytics::EventMirrapixLevel(int level) {
    // Level 7 gives mirrapix_level_7.
    AnalyticsBase::LogEvent(fmt::format("mirrapix_level_{0}", level));
}

void Analytics::EventServerErrorsClear() {
    AnalyticsBase::LogEvent("server_errors_clear");
}

void Analytics::EventUserIssue(const std::string& evt) {
    AnalyticsBase::LogEvent("user_issue_" + evt);
}
