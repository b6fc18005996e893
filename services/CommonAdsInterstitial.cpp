/*
 * Runs the interstitial slot from load to disposal. Load starts a routine that waits for the SDK
 * and then asks it for an ad; the answer fills interstitialAd. Show moves that ad to
 * interstitialAdShowed, where the next load, show or ClearShowedAd destroys it. ShowWithInterval
 * puts a call counter in front of Show.
 */
#include "services/CommonAdsInterstitial.h"

#include "foundation/CoroutineManager.h"
#include "platform/core/Log.h"
#include "services/Analytics.h"
#include "services/CommonAds.h"

void CommonAdsInterstitial::Load(const std::string& adUnitId) {
    if (isInterstitialAdLoading || interstitialAd) return;
    Analytics::EventAdsLoadInterstitial();
    interstitialAdShowed.reset();
    CoroutineManager::Instance().Start(LoadRoutine(adUnitId));
}

platform::Routine CommonAdsInterstitial::LoadRoutine(std::string adUnitId) {
    // Set ahead of the wait, so that Load returns early while this routine still waits for the
    // SDK.
    isInterstitialAdLoading = true;
    while (!isInit || !sdk) co_await platform::WaitSeconds(2);
    platform::AdRequest request = CommonAds::BuildRequest();
    platform::Log::Info("load interstitial ad start " + adUnitId);
    sdk->LoadInterstitial(
        adUnitId, request,
        [this, adUnitId](std::unique_ptr<platform::InterstitialAd> ad, const std::string& error) {
            isInterstitialAdLoading = false;
            if (!ad) {
                platform::Log::Error("interstitial ad failed to load an ad with error : " + error);
                return;
            }
            interstitialAd = std::move(ad);
            platform::Log::Info("load interstitial ad success " + adUnitId);
        });
}

bool CommonAdsInterstitial::CanShow() const {
    return interstitialAd && interstitialAd->CanShowAd();
}

bool CommonAdsInterstitial::Show() {
    if (!CanShow()) return false;
    platform::Log::Info("show interstitial ad");
    interstitialAdShowed.reset();
    interstitialAd->Show();
    interstitialAdShowed = std::move(interstitialAd);
    return true;
}

bool CommonAdsInterstitial::ShowWithInterval(int interval) {
    ++showInterval;
    // With interval 2 the calls counted 1 and 2 are refused; the third resets the counter and
    // tries Show, and the reset stays even if no ad is ready.
    if (showInterval <= interval) {
        Analytics::EventAdsInterstitial("interval");
        return false;
    }
    showInterval = 0;
    return Show();
}

void CommonAdsInterstitial::ClearShowedAd() {
    interstitialAdShowed.reset();
}
