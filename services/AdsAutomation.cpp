// Automation actions that load and show ads the way the mini-games will:
//   call ads-load-interstitial AdsId_BlockGameEnd · call ads-show-interstitial
//   call ads-load-rewarded AdsId_Rewarded_BlockRefresh · call ads-show-rewarded
#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/headless/AutomationActions.h"
#include "platform/resources/BuildSettings.h"
#include "services/CommonAds.h"

namespace {
// The first argument names a build setting, whose value is the ad unit; further arguments are
// ignored.
std::string UnitOf(const std::vector<std::string>& args) {
    return platform::BuildSettings::GetString(args.empty() ? "" : args[0]);
}

// The lambda runs during static initialization, which registers the actions without any call from
// elsewhere; the constant exists only to trigger it.
[[maybe_unused]] const bool registered = [] {
    using platform::AutomationActions::Register;
    Register("ads-load-interstitial",
             [](const std::vector<std::string>& a) { CommonAds::Singleton().Interstitial.Load(UnitOf(a)); });
    // Takes no ad unit: it shows what an earlier load action fetched, and logs whether Show
    // reported success.
    Register("ads-show-interstitial", [](const std::vector<std::string>&) {
        bool shown = CommonAds::Singleton().Interstitial.Show();
        platform::Log::Info(fmt::format("automation: interstitial shown: {}", shown));
    });
    Register("ads-load-rewarded",
             [](const std::vector<std::string>& a) { CommonAds::Singleton().Rewarded.Load(UnitOf(a)); });
    Register("ads-show-rewarded", [](const std::vector<std::string>&) {
        // The outcome arrives through the callback, so the log line is written when the ad reports
        // its result, not necessarily when the action returns.
        CommonAds::Singleton().Rewarded.ShowLoaded(
            [](bool earned) { platform::Log::Info(fmt::format("automation: reward earned: {}", earned)); });
    });
    return true;
}();
}  // namespace
