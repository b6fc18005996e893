#pragma once
#include <functional>
#include <string>

#include "desk/IMiniGame.h"
#include "foundation/UI.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class UICommonConfirmCancle;

namespace platform {
class Button;
}

// A mini-game that is a desktop window. The window enters the mini-game manager on its first frame and
// leaves it exactly once, whichever way it goes: its own close (Leave), the quit question's confirm, the
// manager closing it from outside (Exit: a blue screen, a crash found on resume) or its node destroyed by
// anything else. It owns the quit question and the rewarded-ad routine the games share.
//
// A mini-game window overrides Opened, Leaving and Destroyed instead of Start and OnDestroy.
class MiniGameWindow : public UI, public IMiniGame {
public:
    void OnUpdate() override {}
    void OnFixedUpdate() override {}
    // Asked by the manager to close: the window goes, and the manager itself reports the leaving.
    void Exit() final;

    // The window's own way out: Leaving, the quit question closed, the node destroyed, the manager told.
    // Nothing after the first time.
    void Leave();

    bool Entered() const { return entered_; }
    bool HasLeft() const { return left_; }

    // The quit question. Hides the window and asks "Do you really want to quit?" under `title`: confirm
    // runs `confirm` (which usually ends in Leave), cancel shows the window again and runs `cancel`. When
    // the question can't be shown, it is as if cancelled. Nothing while it is open or once left.
    void AskToQuit(const std::string& title, std::function<void()> confirm, std::function<void()> cancel = {});
    bool AskingToQuit() const { return quitQuestion_.Get() != nullptr; }

    // How a rewarded ad went on its way.
    enum class Rewarded { Shown, Loading, Busy };
    struct RewardedAd {
        std::string unit = {};
        // Shown while the ad loads.
        platform::Node* loadingCover = nullptr;
        // Off while a loaded ad is shown; the game turns it on again.
        platform::Button* button = nullptr;
        // The outcome of an ad that was ready, and of one that had to be loaded first (when empty, the same
        // as `shown`). Neither is called once the window is gone.
        std::function<void(bool)> shown = {};
        std::function<void(bool)> loaded = {};
        // Counts the load in the analytics before it starts.
        bool countLoad = false;
    };
    // Shows a rewarded ad that is ready, or loads one behind its cover and shows it; Busy (and nothing
    // else) while an earlier load is on its way.
    Rewarded ShowRewarded(RewardedAd ad);
    bool RewardedLoading() const { return rewardedLoading_; }
    // Drops a load that is on its way, with its cover.
    void StopRewardedLoad();

protected:
    // The window's first frame, after it has entered the manager.
    virtual void Opened() {}
    // The window is about to go by Leave or Exit (`fromOutside`): the game's own exit steps (interstitials,
    // records, analytics). The quit question is still open.
    virtual void Leaving(bool fromOutside) { (void)fromOutside; }
    // The window's node is destroyed, whichever way it went; the manager has not been told yet.
    virtual void Destroyed() {}

    // The interstitial under the interval rule; `analyticsName` ("minigame_block") counts one shown.
    static bool InterstitialWithInterval(const char* analyticsName);

    void Start() final;
    void OnDestroy() final;

private:
    // The steps of going, once, by Leave or Exit.
    bool Go(bool fromOutside);
    void CloseQuitQuestion();
    void TellManager();
    platform::Routine LoadAndShowRewarded(RewardedAd ad);

    bool entered_ = false;
    bool left_ = false;
    bool told_ = false;
    platform::Ref<UICommonConfirmCancle> quitQuestion_;
    bool rewardedLoading_ = false;
    platform::Node* rewardedCover_ = nullptr;
    platform::RoutineHandle rewardedRoutine_{};
};
