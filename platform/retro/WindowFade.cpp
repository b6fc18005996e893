/*
 * Fades a window by driving the alpha of its node's CanvasGroup. OnEnable starts the fade in,
 * FadeOut the fade away, and Update moves either along by the scene's deltaTime until it ends in
 * Idle, where no ticks are asked for. Finish closes a fade out by destroying or hiding the node.
 */
#include "platform/retro/WindowFade.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

CanvasGroup* WindowFade::Group() {
    if (!group_) {
        CanvasGroup* g = GetNode()->GetComponent<CanvasGroup>();
        group_ = g ? g : GetNode()->AddComponent<CanvasGroup>();
    }
    return group_.Get();
}

void WindowFade::Awake() {
    Group();
}

void WindowFade::OnEnable() {
    if (state_ == State::Out) return;
    // With no fade-in time it goes straight to Idle at full alpha, so Update doesn't divide by
    // zero.
    state_ = fadeInSeconds > 0 ? State::In : State::Idle;
    time_ = 0;
    if (CanvasGroup* g = Group()) {
        g->SetAlpha(state_ == State::In ? 0.f : 1.f);
        g->SetBlocksRaycasts(true);
        g->SetInteractable(true);
    }
}

void WindowFade::FadeOut() {
    // A second call during the fade neither restarts it nor repeats the sound.
    if (state_ == State::Out) return;
    state_ = State::Out;
    time_ = 0;
    Audio::PlayUi(Audio::UiSound::WindowClose);
    if (CanvasGroup* g = Group()) {
        g->SetBlocksRaycasts(false);
        g->SetInteractable(false);
    }
    // A window that is hidden already, or fades in no time, goes at once.
    if (fadeOutSeconds <= 0 || !IsActiveAndEnabled()) Finish();
}

void WindowFade::Update() {
    if (state_ == State::Idle) return;
    time_ += GetNode()->GetScene()->GetTime().deltaTime;
    CanvasGroup* g = Group();
    if (state_ == State::In) {
        // After 0.03 of 0.12 seconds, t is 0.25.
        float t = std::min(1.f, time_ / fadeInSeconds);
        if (g) g->SetAlpha(t);
        if (t >= 1) state_ = State::Idle;
    } else {
        float t = std::min(1.f, time_ / fadeOutSeconds);
        if (g) g->SetAlpha(1 - t);
        if (t >= 1) Finish();
    }
}

void WindowFade::Finish() {
    // Out has to be left before the window is hidden: OnEnable returns early in that state, and
    // the next showing would start no fade.
    state_ = State::Idle;
    if (destroyOnFadeOut) {
        GetNode()->Destroy();
        return;
    }
    GetNode()->SetActive(false);
    // Shown again later, it fades in and takes presses as before.
    if (CanvasGroup* g = Group()) {
        g->SetBlocksRaycasts(true);
        g->SetInteractable(true);
    }
}

template <class V>
void WindowFade::Fields(V& v) {
    v("fadeIn", fadeInSeconds);
    v("fadeOut", fadeOutSeconds);
    v("destroyOnFadeOut", destroyOnFadeOut);
}

DEFINE_TEMPLATE_FIELDS(WindowFade);

REGISTER_COMPONENT(WindowFade, WindowFade) {
    type.Handler("FadeOut", &WindowFade::FadeOut);
}

}  // namespace platform
