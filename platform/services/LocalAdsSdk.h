#pragma once
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/services/AdsSdk.h"

namespace platform {

class Component;
class Node;

// The ad SDK of this build: a simulated ad network (initialization delay, load latency, fill rate) whose
// ads open a full-screen ad screen ("Ads/LocalAdScreen"). Its waits are game-time routines on its own node,
// so every callback arrives on the main thread, during a frame.
class LocalAdsSdk final : public AdsSdk {
public:
    struct Network {
        double initializationDelay = 1.5;  // seconds until Initialize answers
        double loadLatency = 1.0;          // seconds until a load answers
        double fillRate = 1.0;             // chance that a load brings an ad, 0 to 1
        double rewardSeconds = 5;          // how long a rewarded ad must be watched
        // The build setting "LocalAdsNetwork", each value clamped to its range.
        static Network FromSettings();
    };

    LocalAdsSdk();
    explicit LocalAdsSdk(Network network);
    // Stops every answer still under way.
    ~LocalAdsSdk() override;

    void SetCallbacksOnMainThread(bool onMainThread) override { callbacksOnMainThread_ = onMainThread; }
    bool CallbacksOnMainThread() const { return callbacksOnMainThread_; }
    void Initialize(InitDone done) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          InterstitialLoaded done) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request, RewardedLoaded done) override;

    const Network& GetNetwork() const { return network_; }
    bool Initialized() const { return initialized_; }

    static constexpr const char* kNoFill = "Code: 3, Message: No fill.";
    static constexpr const char* kNotInitialized = "Code: 0, Message: The ads SDK is not initialized.";
    static constexpr const char* kInvalidUnit = "Code: 1, Message: Invalid ad unit id.";

private:
    class Interstitial;
    class Rewarded;
    Component* Host();
    Routine AnswerInit(InitDone done);
    Routine AnswerInterstitial(std::string adUnitId, InterstitialLoaded done);
    Routine AnswerRewarded(std::string adUnitId, RewardedLoaded done);
    // The error that the network answers a load with, or "" for an ad; draws the fill chance.
    std::string Outcome(const std::string& adUnitId);

    Network network_;
    bool callbacksOnMainThread_ = false;
    bool initialized_ = false;
    Ref<Component> host_;
};

}  // namespace platform
