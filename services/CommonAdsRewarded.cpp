/*
 * Takes a rewarded ad from load to payout. Load fills rewardedAd, ShowLoaded moves it to
 * showingAd_ and reports the reward, and LoadAndShow chains the two by polling
 * isRewardedAdLoading, which the load callback clears on success and failure alike.
 */
#include "services/CommonAdsRewarded.h"

#include "platform/core/Log.h"
#include "services/CommonAds.h"

void CommonAdsRewarded::Load(const std::string& adUnitId) {
    // A second load while one is under way would only replace the first answer's ad.
    if (!isInit || !sdk || rewardedAd || isRewardedAdLoading) return;
    platform::Log::Info("Loading the rewarded ad.");
    platform::AdRequest request = CommonAds::BuildRequest();
    isRewardedAdLoading = true;
    sdk->LoadRewarded(adUnitId, request,
                      [this](std::unique_ptr<platform::RewardedAd> ad, const std::string& error) {
                          isRewardedAdLoading = false;
                          if (!ad) {
                              platform::Log::Error("Rewarded ad failed to load an ad with error : " + error);
                              return;
                          }
                          platform::Log::Info("Rewarded ad loaded with response : " + ad->ResponseInfo());
                          rewardedAd = std::move(ad);
                      });
}

bool CommonAdsRewarded::CanShow() const {
    return rewardedAd && rewardedAd->CanShowAd();
}

void CommonAdsRewarded::ShowLoaded(FinishCB finishCB) {
    if (!CanShow()) {
        if (finishCB) finishCB(false);
        return;
    }
    // Moving the ad out empties the slot, so the next Load can start while this one is on screen.
    showingAd_ = std::move(rewardedAd);
    platform::RewardedAd* shown = showingAd_.get();
    shown->Show([this, shown, finishCB] {
        if (finishCB) finishCB(true);
        // Leaves showingAd_ alone if it holds a different ad by now.
        if (showingAd_.get() == shown) showingAd_.reset();
    });
}

platform::Routine CommonAdsRewarded::LoadAndShow(std::string adUnitId, FinishCB finishCB) {
    if (!isRewardedAdLoading) Load(adUnitId);
    for (int i = 0; i < 60 && isRewardedAdLoading; ++i) co_await platform::WaitSeconds(1);
    // Still loading after 60 checks: the caller gets false, but the load goes on and its ad stays
    // in the slot for a later call.
    if (isRewardedAdLoading) {
        if (finishCB) finishCB(false);
        co_return;
    }
    if (CanShow())
        ShowLoaded(finishCB);
    else if (finishCB)
        finishCB(false);
}
