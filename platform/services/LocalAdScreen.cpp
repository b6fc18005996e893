/*
 * Builds a full-screen ad from its template, fills it from a creative and, for a rewarded ad, runs
 * the countdown that pays the reward. Open stores the kind, the seconds and the callback first,
 * because Fill and Countdown read them. The callback is what Countdown and OnClose share: the
 * first moves it out and calls it, the second clears it and destroys the node. Update refits the
 * canvas when the screen size changes.
 */
#include "platform/services/LocalAdScreen.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace platform {

// On each nullptr return onEarned is dropped uncalled. A node that lacks the component is
// destroyed, so no dead window stays in the scene.
LocalAdScreen* LocalAdScreen::Open(Kind kind, const nlohmann::json& creative, double rewardSeconds,
                                   std::function<void()> onEarned) {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    Node* node = Templates::Instantiate(kTemplate, &scene->Root());
    if (!node) return nullptr;
    LocalAdScreen* screen = node->GetComponent<LocalAdScreen>();
    if (!screen) {
        Log::Error("ad screen Ads/LocalAdScreen has no LocalAdScreen");
        node->Destroy();
        return nullptr;
    }
    screen->kind_ = kind;
    // A negative time becomes 0, and so does NaN because 0.0 is the first argument; Countdown then
    // skips its loop and pays without a wait.
    screen->rewardSeconds_ = std::max(0.0, rewardSeconds);
    screen->onEarned_ = std::move(onEarned);
    screen->Fill(creative);
    if (kind == Kind::Rewarded) {
        screen->StartRoutine(screen->Countdown());
    } else {
        if (screen->countdownText)
            screen->countdownText->SetText("Advertisement - close it with the X button");
        if (screen->progressBar) screen->progressBar->SetActive(false);
        // Without a progress bar the status field takes the whole bar.
        if (screen->statusField && screen->statusField->HasLayout()) {
            platform::RectLayout& l = screen->statusField->EditLayout();
            l.anchoredPosition.x = 0;
            l.sizeDelta.x = 0;
        }
    }
    return screen;
}

template <class V>
void LocalAdScreen::Fields(V& v) {
    v("titleText", titleText);
    v("advertiserText", advertiserText);
    v("headlineText", headlineText);
    v("bodyText", bodyText);
    v("priceText", priceText);
    v("countdownText", countdownText);
    v("picture", picture);
    v("progressFill", progressFill);
    v("progressBar", progressBar);
    v("statusField", statusField);
}

DEFINE_TEMPLATE_FIELDS(LocalAdScreen);

void LocalAdScreen::Describe(nlohmann::json& out) const {
    out["adKind"] = kind_ == Kind::Rewarded ? "rewarded" : "interstitial";
    out["earned"] = earned_;
}

// Follows the screen's longer side, so the ad fills a phone held either way.
void LocalAdScreen::Awake() {
    Update();
}

// The size check keeps MarkDirty from running every frame; only a changed size gets past it.
void LocalAdScreen::Update() {
    Vec2 screen = Runtime::Get().ScreenSize();
    if (screen == fittedFor_) return;
    fittedFor_ = screen;
    if (auto* canvas = GetComponent<Canvas>(); canvas && screen.y > 0 && canvas->referenceResolution.y > 0) {
        float aspect = screen.x / screen.y;
        float reference = canvas->referenceResolution.x / canvas->referenceResolution.y;
        // With a 1080x1920 reference (0.5625), a 1920x1080 screen (1.78) gets match 1 and a
        // 1080x2400 screen (0.45) gets 0.
        canvas->SetMatch(aspect > reference ? 1.f : 0.f);
    }
    MarkDirty();
}

// A missing key or a value that is not a string gives the fallback, so an empty object still makes
// a presentable ad.
void LocalAdScreen::Fill(const nlohmann::json& c) {
    auto text = [&c](const char* key, const char* fallback) {
        auto it = c.find(key);
        return it != c.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
    };
    std::string advertiser = text("advertiser", "Sponsored");
    if (titleText)
        titleText->SetText(kind_ == Kind::Rewarded ? "Sponsored - watch to earn your reward"
                                                   : "Advertisement");
    if (advertiserText) advertiserText->SetText(advertiser);
    if (headlineText) headlineText->SetText(text("headline", "Your ad here"));
    if (bodyText) bodyText->SetText(text("body", ""));
    if (priceText) priceText->SetText(text("price", ""));
    if (picture) {
        picture->SetSprite(text("sprite", ""));
        unsigned r, g, b;
        std::string accent = text("accent", "");
        // Only the "#rrggbb" form is taken: "#ff8000" gives 255, 128, 0. Any other text leaves the
        // headline in the template's colour.
        if (headlineText && accent.size() == 7 &&
            std::sscanf(accent.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3)
            headlineText->SetColor({uint8_t(r), uint8_t(g), uint8_t(b), 255});
    }
    MarkDirty();
}

// The bar grows by moving its right anchor: 0.4 puts it at 40% of the parent's width.
void LocalAdScreen::ShowProgress(double fraction) {
    if (!progressFill) return;
    fraction = std::clamp(fraction, 0.0, 1.0);
    RectLayout& l = progressFill->EditLayout();
    l.anchorMax.x = float(fraction);
    MarkDirty();
}

// Waits in steps of at most one second. For 2.5 seconds the text shows 3, 2, 1, the progress is 0,
// 0.4, 0.8 and the last wait is 0.5. The 1e-9 slack absorbs rounding, which could otherwise add a
// tiny extra step or show a second too many. The divisor is above zero whenever the loop body
// runs.
Routine LocalAdScreen::Countdown() {
    double elapsed = 0;
    while (elapsed + 1e-9 < rewardSeconds_) {
        int left = int(std::ceil(rewardSeconds_ - elapsed - 1e-9));
        if (countdownText)
            countdownText->SetText(fmt::format("Reward in {0} second{1} - closing now earns nothing", left,
                                               left == 1 ? "" : "s"));
        ShowProgress(elapsed / rewardSeconds_);
        double step = std::min(1.0, rewardSeconds_ - elapsed);
        co_await WaitSeconds(step);
        elapsed += step;
    }
    earned_ = true;
    ShowProgress(1);
    if (countdownText) countdownText->SetText("Reward granted! You may close the ad.");
    // Taken out first: the reward may open screens or free the ad that showed this one.
    auto earned = std::move(onEarned_);
    onEarned_ = nullptr;
    // This stays the last statement: the callback may destroy this screen, so no member may be
    // touched after it.
    if (earned) earned();
}

void LocalAdScreen::OnClose() {
    // Closing before the reward is earned drops the reward without a word, as the ad promised.
    onEarned_ = nullptr;
    GetNode()->Destroy();
}

REGISTER_COMPONENT(LocalAdScreen, LocalAdScreen) {
    type.Handler("OnClose", &LocalAdScreen::OnClose);
}

}  // namespace platform
