#pragma once
#include <memory>
#include <string>

#include "platform/core/Routine.h"
#include "platform/services/AdsSdk.h"

// The interstitial slot: at most one loaded ad waiting to be shown, the last shown one, and the pacing.
class CommonAdsInterstitial {
public:
    std::unique_ptr<platform::InterstitialAd> interstitialAd;
    std::unique_ptr<platform::InterstitialAd> interstitialAdShowed;
    bool isInterstitialAdLoading = false;
    bool isInit = false;
    int showInterval = 0;
    // The SDK that loads and shows the ads; set by CommonAds.
    platform::AdsSdk* sdk = nullptr;

    // Starts a load unless one is under way or an unshown ad is held; before the SDK is ready the load
    // waits for it, checking every 2 seconds.
    void Load(const std::string& adUnitId);
    bool CanShow() const;
    // Shows the held ad; false when there is nothing to show.
    bool Show();
    // Every (interval + 1)-th call tries Show; the other calls send the "interval" event and return false.
    bool ShowWithInterval(int interval);
    // Destroys the last shown ad, if any.
    void ClearShowedAd();

private:
    platform::Routine LoadRoutine(std::string adUnitId);
};
