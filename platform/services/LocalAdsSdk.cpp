/*
 * Simulates an ad network: each request starts a routine on a host node, waits its configured time
 * and then answers through the caller's callback. Load answers go through Outcome, which picks an
 * error or lets an ad be made from a random creative. The ad objects carry their own copy of the
 * creative and open a LocalAdScreen when shown. Initialize must have answered before a load's wait
 * ends, or that load fails.
 */
#include "platform/services/LocalAdsSdk.h"

#include <fmt/format.h>
#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/resources/BuildSettings.h"
#include "platform/resources/Resources.h"
#include "platform/services/LocalAdScreen.h"

namespace platform {
namespace {
// Owns the network's pending answers; it has nothing else.
class LocalAdsSdkHost : public Component {};

// A value out of range is replaced by the fallback, not moved to the nearest bound: a loadLatency
// of 700 becomes 1.0, not 600. NaN fails both comparisons and gets the fallback too.
double Clamp(double v, double lo, double hi, double fallback) {
    return v >= lo && v <= hi ? v : fallback;
}

// The creatives the network serves, from "Ads/Creatives"; a missing list serves a plain ad.
const nlohmann::json& Creatives() {
    // Loaded on the first call and kept for the whole run. The result has at least one entry,
    // which PickCreative relies on when it indexes the list; the substitute is an empty object,
    // for which the ad screen uses its fallback texts.
    static const nlohmann::json list = [] {
        std::string error;
        auto j = Resources::LoadJson("Ads/Creatives", &error);
        if (j && j->is_array() && !j->empty()) return *j;
        Log::Error(error.empty() ? "ad creatives Ads/Creatives are missing"
                                 : fmt::format("ad creatives Ads/Creatives are not valid JSON: {}", error));
        return nlohmann::json::array({nlohmann::json::object()});
    }();
    return list;
}

nlohmann::json PickCreative() {
    const nlohmann::json& list = Creatives();
    Runtime* runtime = Runtime::TryGet();
    // Without a runtime there is no random source, and the first creative is served.
    int i = runtime ? runtime->GetRandom().Range(0, int(list.size())) : 0;
    return list[size_t(i)];
}
}  // namespace

// ---- the ads ----

class LocalAdsSdk::Interstitial final : public InterstitialAd {
public:
    explicit Interstitial(nlohmann::json creative) : creative_(std::move(creative)) {}
    bool CanShowAd() const override { return !shown_; }
    void Show() override {
        if (shown_) return;
        // An ad can be shown once. The flag is set before the screen opens, so an ad whose screen
        // could not be made is used up as well.
        shown_ = true;
        LocalAdScreen::Open(LocalAdScreen::Kind::Interstitial, creative_, 0, nullptr);
    }

private:
    nlohmann::json creative_;
    bool shown_ = false;
};

class LocalAdsSdk::Rewarded final : public RewardedAd {
public:
    Rewarded(nlohmann::json creative, double seconds, std::string response)
        : creative_(std::move(creative)), seconds_(seconds), response_(std::move(response)) {}
    bool CanShowAd() const override { return !shown_; }
    void Show(RewardEarned onEarned) override {
        if (shown_) return;
        shown_ = true;
        // The screen takes over the callback and reads the creative before Open returns, so this
        // ad object may be freed while its screen is still up.
        LocalAdScreen::Open(LocalAdScreen::Kind::Rewarded, creative_, seconds_, std::move(onEarned));
    }
    std::string ResponseInfo() const override { return response_; }

private:
    nlohmann::json creative_;
    double seconds_;
    std::string response_;
    bool shown_ = false;
};

// ---- the network ----

LocalAdsSdk::Network LocalAdsSdk::Network::FromSettings() {
    const nlohmann::json& g = BuildSettings::Group("LocalAdsNetwork");
    Network n;
    // The defaults in Network serve both as the fallback for a missing or non-numeric setting and
    // as the one for a value out of range.
    auto number = [&g](const char* key, double fallback) {
        auto it = g.find(key);
        return it != g.end() && it->is_number() ? it->get<double>() : fallback;
    };
    n.initializationDelay =
        Clamp(number("initializationDelay", n.initializationDelay), 0, 600, n.initializationDelay);
    n.loadLatency = Clamp(number("loadLatency", n.loadLatency), 0, 600, n.loadLatency);
    n.fillRate = Clamp(number("fillRate", n.fillRate), 0, 1, n.fillRate);
    n.rewardSeconds = Clamp(number("rewardSeconds", n.rewardSeconds), 0, 120, n.rewardSeconds);
    return n;
}

LocalAdsSdk::LocalAdsSdk() : LocalAdsSdk(Network::FromSettings()) {}
LocalAdsSdk::LocalAdsSdk(Network network) : network_(network) {}

LocalAdsSdk::~LocalAdsSdk() {
    // A destroyed host runs none of its routines, so no answer reaches a caller that is gone.
    if (Component* h = host_.Get()) h->GetNode()->Destroy();
}

// The host is made on first use under the current scene's root, and made anew once host_ no longer
// yields a component. Without a scene the result is nullptr, and the callers then start nothing
// and never call done.
Component* LocalAdsSdk::Host() {
    if (Component* h = host_.Get()) return h;
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    Node* node = scene->Root().AddChild(std::make_unique<Node>("AdsSdk"));
    host_ = node->AddComponent<LocalAdsSdkHost>();
    return host_.Get();
}

void LocalAdsSdk::Initialize(InitDone done) {
    if (Component* h = Host()) h->StartRoutine(AnswerInit(std::move(done)));
}

Routine LocalAdsSdk::AnswerInit(InitDone done) {
    co_await WaitSeconds(network_.initializationDelay);
    // Set before the callback, so code inside done already sees the SDK as initialized.
    initialized_ = true;
    if (done) done(AdsInitStatus::Ready);
}

// Runs after the load's wait, so the state at the answer counts, not at the request. With the
// default times, a load made at 0.2 s answers at 1.2 s and fails, while one made at 0.6 s answers
// at 1.6 s, after initialization at 1.5 s.
std::string LocalAdsSdk::Outcome(const std::string& adUnitId) {
    if (!initialized_) return kNotInitialized;
    if (adUnitId.empty()) return kInvalidUnit;
    Runtime* runtime = Runtime::TryGet();
    double roll = runtime ? runtime->GetRandom().Value() : 0;
    // A roll of 0.3 against a fill rate of 0.25 is a no-fill; a rate of 0 never fills.
    return roll < network_.fillRate ? "" : kNoFill;
}

void LocalAdsSdk::LoadInterstitial(const std::string& adUnitId, const AdRequest&, InterstitialLoaded done) {
    if (Component* h = Host()) h->StartRoutine(AnswerInterstitial(adUnitId, std::move(done)));
}

void LocalAdsSdk::LoadRewarded(const std::string& adUnitId, const AdRequest&, RewardedLoaded done) {
    if (Component* h = Host()) h->StartRoutine(AnswerRewarded(adUnitId, std::move(done)));
}

// The unit id is taken by value: the coroutine outlives the call that started it, and a reference
// could dangle after the wait.
Routine LocalAdsSdk::AnswerInterstitial(std::string adUnitId, InterstitialLoaded done) {
    co_await WaitSeconds(network_.loadLatency);
    std::string error = Outcome(adUnitId);
    if (!done) co_return;
    if (!error.empty())
        done(nullptr, error);
    else
        done(std::make_unique<Interstitial>(PickCreative()), "");
}

Routine LocalAdsSdk::AnswerRewarded(std::string adUnitId, RewardedLoaded done) {
    co_await WaitSeconds(network_.loadLatency);
    // Drawn even when there is no callback, so the random sequence does not depend on whether one
    // was given.
    std::string error = Outcome(adUnitId);
    if (!done) co_return;
    if (!error.empty()) {
        done(nullptr, error);
        co_return;
    }
    nlohmann::json creative = PickCreative();
    // A creative whose id is not a text still answers the load: an unanswered load blocks every later one.
    auto id = creative.find("id");
    // Built before the creative is moved into the ad, since id points into it. The doubled braces
    // print as single ones.
    std::string response =
        fmt::format("{{\"network\": \"local\", \"unit\": \"{}\", \"creative\": \"{}\"}}", adUnitId,
                    id != creative.end() && id->is_string() ? id->get<std::string>() : "");
    done(std::make_unique<Rewarded>(std::move(creative), network_.rewardSeconds, std::move(response)), "");
}

}  // namespace platform
