#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What an ad request carries besides its unit id.
struct AdRequest {
    std::vector<std::string> keywords;
};

enum class AdsInitStatus { Ready, NotReady };

// A loaded full-screen ad that closes with a button. Freeing the object destroys the ad; an ad already on
// screen stays there until the player closes it.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    // Loaded and not shown yet.
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
};

// A loaded full-screen ad that pays a reward when the player has watched it to its end.
class RewardedAd {
public:
    using RewardEarned = std::function<void()>;
    virtual ~RewardedAd() = default;
    virtual bool CanShowAd() const = 0;
    // `onEarned` runs once the reward is earned; a player who closes the ad earlier gets no call.
    virtual void Show(RewardEarned onEarned) = 0;
    // What the ad network said about this ad, for the log.
    virtual std::string ResponseInfo() const = 0;
};

// The outside advertising SDK, as the game uses it. Every callback runs once.
class AdsSdk {
public:
    using InitDone = std::function<void(AdsInitStatus)>;
    // The ad, or nullptr and an error text.
    using InterstitialLoaded = std::function<void(std::unique_ptr<InterstitialAd>, const std::string& error)>;
    using RewardedLoaded = std::function<void(std::unique_ptr<RewardedAd>, const std::string& error)>;

    virtual ~AdsSdk() = default;
    // Asks that callbacks arrive on the main thread (the game's state is touched there only).
    virtual void SetCallbacksOnMainThread(bool onMainThread) = 0;
    virtual void Initialize(InitDone done) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  InterstitialLoaded done) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request, RewardedLoaded done) = 0;
};

}  // namespace platform
