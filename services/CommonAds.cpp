/*
 * Starts the ad SDK and lends its pointer to both slots, which stay closed to loading until the
 * initialization callback sets isInit.
 */
#include "services/CommonAds.h"

#include "platform/core/Log.h"
#include "platform/resources/BuildSettings.h"
#include "platform/services/LocalAdsSdk.h"

void CommonAds::Init() {
    platform::Log::Info("ads init start");
    if (!sdk_) SetSdk(std::make_unique<platform::LocalAdsSdk>());
    // Set before Initialize, so that its answer, which writes the slots' plain bools, already
    // comes on the main thread.
    sdk_->SetCallbacksOnMainThread(true);
    sdk_->Initialize([this](platform::AdsInitStatus) {
        platform::Log::Info("ads init success");
        Interstitial.isInit = true;
        Rewarded.isInit = true;
    });
}

void CommonAds::SetSdk(std::unique_ptr<platform::AdsSdk> sdk) {
    sdk_ = std::move(sdk);
    Interstitial.sdk = sdk_.get();
    Rewarded.sdk = sdk_.get();
}

platform::AdRequest CommonAds::BuildRequest() {
    platform::AdRequest request;
    request.keywords.push_back(platform::BuildSettings::GetString("AdsRequestKeyword", "game"));
    return request;
}
