#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdsSdk.h"

namespace FreeCellTest {

// An ad network that the test drives: it is ready at once, fills every interstitial at once, keeps
// rewarded loads waiting until the test answers them, and counts what was shown.
class FakeAdsSdk final : public platform::AdsSdk {
public:
    int interstitialLoads = 0, interstitialShows = 0, rewardedLoads = 0, rewardedShows = 0;
    std::vector<RewardedLoaded> pendingRewarded;
    std::function<void()> earn;  // the reward of the rewarded ad on screen, until it is earned

    void SetCallbacksOnMainThread(bool) override {}
    void Initialize(InitDone done) override { done(platform::AdsInitStatus::Ready); }
    void LoadInterstitial(const std::string&, const platform::AdRequest&, InterstitialLoaded done) override {
        ++interstitialLoads;
        done(std::make_unique<Interstitial>(*this), "");
    }
    void LoadRewarded(const std::string&, const platform::AdRequest&, RewardedLoaded done) override {
        ++rewardedLoads;
        pendingRewarded.push_back(std::move(done));
    }
    // Answers the oldest rewarded load with an ad, or with no fill.
    void AnswerRewarded(bool fill) {
        if (pendingRewarded.empty()) return;
        auto done = std::move(pendingRewarded.front());
        pendingRewarded.erase(pendingRewarded.begin());
        if (fill)
            done(std::make_unique<Rewarded>(*this), "");
        else
            done(nullptr, "Code: 3, Message: No fill.");
    }
    // The player watches the rewarded ad on screen to its end.
    void Earn() {
        if (auto e = std::exchange(earn, nullptr)) e();
    }

private:
    struct Interstitial final : platform::InterstitialAd {
        explicit Interstitial(FakeAdsSdk& sdk) : sdk(sdk) {}
        bool CanShowAd() const override { return !shown; }
        void Show() override {
            shown = true;
            ++sdk.interstitialShows;
        }
        FakeAdsSdk& sdk;
        bool shown = false;
    };
    struct Rewarded final : platform::RewardedAd {
        explicit Rewarded(FakeAdsSdk& sdk) : sdk(sdk) {}
        bool CanShowAd() const override { return true; }
        void Show(RewardEarned onEarned) override {
            ++sdk.rewardedShows;
            sdk.earn = std::move(onEarned);
        }
        std::string ResponseInfo() const override { return "fake"; }
        FakeAdsSdk& sdk;
    };
};

}  // namespace FreeCellTest
