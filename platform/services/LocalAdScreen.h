#pragma once
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"

namespace platform {

class Label;
class Image;

// The local ad network's full-screen ad: a creative in a window over everything, which takes every press.
// An interstitial closes with its button at any time. A rewarded ad counts down its viewing time and pays
// its reward when the count reaches zero; closing it earlier pays nothing and calls nobody.
class LocalAdScreen : public Component {
public:
    enum class Kind { Interstitial, Rewarded };
    static constexpr const char* kTemplate = "Ads/LocalAdScreen";

    Label* titleText = nullptr;
    Label* advertiserText = nullptr;
    Label* headlineText = nullptr;
    Label* bodyText = nullptr;
    Label* priceText = nullptr;
    Label* countdownText = nullptr;
    Image* picture = nullptr;
    Node* progressFill = nullptr;
    Node* progressBar = nullptr;
    Node* statusField = nullptr;

    // Makes the screen above everything else; nullptr when its template is missing.
    static LocalAdScreen* Open(Kind kind, const nlohmann::json& creative, double rewardSeconds,
                               std::function<void()> onEarned);
    void OnClose();
    bool Earned() const { return earned_; }

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Fill(const nlohmann::json& creative);
    void ShowProgress(double fraction);
    Routine Countdown();
    Kind kind_ = Kind::Interstitial;
    double rewardSeconds_ = 5;
    std::function<void()> onEarned_;
    bool earned_ = false;
    Vec2 fittedFor_{};
};

}  // namespace platform
