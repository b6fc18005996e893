/*
 * Ties a window's life to the mini-game manager, with flags that make each step of leaving happen
 * once. Leave and Exit share Go, which runs the game's exit steps; after Leave the window tells
 * the manager, after Exit the manager does the reporting. OnDestroy covers a node destroyed by
 * anything else, in which case Leaving is not called. Rewarded ads allow one load at a time, and
 * their callbacks first check that the window still exists.
 */
#include "desk/MiniGameWindow.h"

#include "desk/GameContext.h"
#include "desk/MiniGameManager.h"
#include "foundation/UICommonConfirmCancle.h"
#include "platform/ui/Button.h"
#include "services/Analytics.h"
#include "services/CommonAds.h"

void MiniGameWindow::Start() {
    // Set before entering, because TellManager does nothing for a window that has not entered, and
    // a listener may make it leave during the call.
    entered_ = true;
    MiniGameManager::Instance().EnterGame(this);
    Opened();
}

void MiniGameWindow::Exit() {
    Go(true);
}

void MiniGameWindow::Leave() {
    if (Go(false)) TellManager();
}

bool MiniGameWindow::Go(bool fromOutside) {
    if (left_) return false;
    // Set before Leaving runs, so an exit step that calls Leave or Exit again returns at once.
    left_ = true;
    Leaving(fromOutside);
    CloseQuitQuestion();
    GetNode()->Destroy();
    return true;
}

void MiniGameWindow::OnDestroy() {
    UI::OnDestroy();
    CloseQuitQuestion();
    left_ = true;
    Destroyed();
    // Closed from outside, the manager has let this window go already; a window that never entered must
    // not end another mini-game.
    if (MiniGameManager::Instance().Current() == static_cast<IMiniGame*>(this)) TellManager();
}

void MiniGameWindow::TellManager() {
    if (told_ || !entered_) return;
    // Marked before the manager is called, so whatever that call sets off cannot report the
    // leaving twice.
    told_ = true;
    if (MiniGameManager::Instance().Current() == static_cast<IMiniGame*>(this))
        MiniGameManager::Instance().OnCurrentMiniGameExit();
}

// ---------------------------------------------------------------------------------------------------
// The quit question

void MiniGameWindow::AskToQuit(const std::string& title, std::function<void()> confirm,
                               std::function<void()> cancel) {
    if (AskingToQuit() || left_) return;
    GetNode()->SetActive(false);
    platform::Ref<MiniGameWindow> self(this);
    // Both answers pass through here: it forgets the question and returns null when the window has
    // gone, and then neither callback runs.
    auto answered = [self] {
        MiniGameWindow* window = self.Get();
        if (window) window->quitQuestion_ = {};
        return window;
    };
    auto cancelled = [answered, cancel] {
        if (MiniGameWindow* window = answered()) {
            // The window is visible again before the game's own cancel step runs.
            window->GetNode()->SetActive(true);
            if (cancel) cancel();
        }
    };
    quitQuestion_ = UICommonConfirmCancle::Show(
        title, "Do you really want to quit?",
        [answered, confirm] {
            if (answered() && confirm) confirm();
        },
        cancelled);
    // Without its question the window would stay hidden for good.
    if (!quitQuestion_) cancelled();
}

void MiniGameWindow::CloseQuitQuestion() {
    if (UICommonConfirmCancle* question = quitQuestion_.Get()) question->Close();
    quitQuestion_ = {};
}

// ---------------------------------------------------------------------------------------------------
// Ads

MiniGameWindow::Rewarded MiniGameWindow::ShowRewarded(RewardedAd ad) {
    if (rewardedLoading_) return Rewarded::Busy;
    CommonAdsRewarded& rewarded = GameContext::Ads().Rewarded;
    if (!rewarded.CanShow()) {
        // The flag and the cover are recorded before the routine starts, so StopRewardedLoad can
        // undo both at any point of the load.
        rewardedLoading_ = true;
        rewardedCover_ = ad.loadingCover;
        rewardedRoutine_ = StartRoutine(LoadAndShowRewarded(std::move(ad)));
        return Rewarded::Loading;
    }
    if (ad.button) ad.button->SetInteractable(false);
    // The ad's answer may come after this window has gone.
    platform::Ref<MiniGameWindow> self(this);
    rewarded.ShowLoaded([self, shown = std::move(ad.shown)](bool ok) {
        if (self.Get() && shown) shown(ok);
    });
    return Rewarded::Shown;
}

platform::Routine MiniGameWindow::LoadAndShowRewarded(RewardedAd ad) {
    if (ad.loadingCover) ad.loadingCover->SetActive(true);
    if (ad.countLoad) Analytics::EventAdsLoadRewarded();
    platform::Ref<MiniGameWindow> self(this);
    const CommonAdsRewarded::FinishCB done = [self, loaded = ad.loaded ? ad.loaded : ad.shown](bool ok) {
        if (self.Get() && loaded) loaded(ok);
    };
    // Named, not a temporary of the co_await: a routine stopped while it waits must free each once.
    platform::Routine loading = GameContext::Ads().Rewarded.LoadAndShow(ad.unit, done);
    co_await std::move(loading);
    if (ad.loadingCover) ad.loadingCover->SetActive(false);
    rewardedLoading_ = false;
    rewardedCover_ = nullptr;
}

void MiniGameWindow::StopRewardedLoad() {
    if (!rewardedLoading_) return;
    StopRoutine(rewardedRoutine_);
    // A stopped routine never reaches its own last lines, so the flag and the cover are reset here
    // instead.
    rewardedLoading_ = false;
    if (rewardedCover_) rewardedCover_->SetActive(false);
    rewardedCover_ = nullptr;
}

bool MiniGameWindow::InterstitialWithInterval(const char* analyticsName) {
    // An interstitial that was not shown is not counted.
    if (!GameContext::Ads().Interstitial.ShowWithInterval(1)) return false;
    Analytics::EventAdsInterstitial(analyticsName);
    return true;
}
