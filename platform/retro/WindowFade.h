#pragma once
#include "platform/core/Component.h"

namespace platform {

class CanvasGroup;

// On a window's root: the window fades in each time it is shown, and `FadeOut` fades it away and then
// destroys it (or hides it, with `destroyOnFadeOut` false). While fading out it takes no presses.
// Uses the node's transparency group, adding one when there is none.
class WindowFade : public Component {
public:
    float fadeInSeconds = 0.12f;
    float fadeOutSeconds = 0.12f;
    bool destroyOnFadeOut = true;

    void FadeOut();
    bool FadingIn() const { return state_ == State::In; }
    bool FadingOut() const { return state_ == State::Out; }
    bool NeedsTicks() const override { return state_ != State::Idle; }
    bool TouchLayer() const override { return true; }

    TEMPLATE_FIELDS;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    enum class State { Idle, In, Out };
    CanvasGroup* Group();
    void Finish();
    State state_ = State::Idle;
    float time_ = 0;
    Ref<CanvasGroup> group_;
};

}  // namespace platform
