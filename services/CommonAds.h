#pragma once
#include <memory>

#include "foundation/SingletonClass.h"
#include "platform/services/AdsSdk.h"
#include "services/CommonAdsInterstitial.h"
#include "services/CommonAdsRewarded.h"

// Everything the game knows about ads: the SDK, started once, and its interstitial and rewarded slots.
class CommonAds : public SingletonClass<CommonAds> {
private:
    // Declared first, so that it outlives the ads it made.
    std::unique_ptr<platform::AdsSdk> sdk_;

public:
    CommonAdsInterstitial Interstitial;
    CommonAdsRewarded Rewarded;

    // Called once, last in the start-up sequence: starts the SDK with its callbacks on the main thread.
    void Init();
    // Destroys the last shown interstitial.
    void ClearShowedAd() { Interstitial.ClearShowedAd(); }

    // The SDK that Init starts: the local one unless a phone build or a test sets another first.
    void SetSdk(std::unique_ptr<platform::AdsSdk> sdk);
    platform::AdsSdk* Sdk() const { return sdk_.get(); }
    // Every ad request carries the build's one keyword (setting "AdsRequestKeyword").
    static platform::AdRequest BuildRequest();

private:
    friend class SingletonClass<CommonAds>;
    CommonAds() = default;
};
