#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Routine.h"
#include "platform/services/AdsSdk.h"

// The rewarded slot: at most one loaded ad, turned into one callback that says whether the reward was earned.
class CommonAdsRewarded {
public:
    using FinishCB = std::function<void(bool)>;

    std::unique_ptr<platform::RewardedAd> rewardedAd;
    bool isRewardedAdLoading = false;
    bool isInit = false;
    // The SDK that loads and shows the ads; set by CommonAds.
    platform::AdsSdk* sdk = nullptr;

    // Starts a load when the SDK is ready and no ad is held or under way; otherwise nothing (no waiting).
    void Load(const std::string& adUnitId);
    bool CanShow() const;
    // Shows the held ad: finishCB(true) once the reward is earned, nothing if the player closes it earlier.
    // With no showable ad, finishCB(false) at once.
    void ShowLoaded(FinishCB finishCB);
    // Loads if needed, waits up to 60 seconds for the load, then shows; finishCB(false) when nothing can be
    // shown. The caller starts the routine on its own screen and keeps a loading overlay up while it runs.
    platform::Routine LoadAndShow(std::string adUnitId, FinishCB finishCB);

private:
    // The ad on screen, kept until it pays out or the next one is shown.
    std::unique_ptr<platform::RewardedAd> showingAd_;
};
