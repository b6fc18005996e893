/*
 * Hides an error window for a moment when the player presses retry or continue, then shows it
 * again. Both buttons run the same Blink, with different lengths and hosts, and keep the routine's
 * handle. OnDestroy uses the handles to stop a blink that is still waiting.
 */
#include "errors/ErrorControl_RetryBase.h"

#include "desktop/Game.h"
#include "foundation/CoroutineManager.h"
#include "platform/resources/Template.h"

platform::Routine ErrorControl_RetryBase::Blink(double seconds) {
    // The routine runs on another host; it is stopped when this window is destroyed.
    platform::Ref<platform::Node> window = GetNode();
    window->SetActive(false);
    co_await platform::WaitFrame();
    co_await platform::WaitSeconds(seconds);
    // The window may have been closed during the wait; a node that is gone or about to go is not
    // shown again.
    if (platform::Node* node = window.Get(); node && !node->IsDestroyRequested()) node->SetActive(true);
}

void ErrorControl_RetryBase::OnRetryBtn() {
    retryRoutine = CoroutineManager::Instance().Start(Blink(0.3));
}

void ErrorControl_RetryBase::OnContinueBtn() {
    platform::Component* host = Game::Instance;
    if (!host) host = CoroutineManager::Instance().Host();
    // Returning before Blink is started keeps the window visible, as nothing would bring it back.
    if (!host) return;
    continueHost_ = host;
    continueRoutine = host->StartRoutine(Blink(1.0));
}

void ErrorControl_RetryBase::OnCancleBtn() {
    Close();
}

void ErrorControl_RetryBase::OnDestroy() {
    if (retryRoutine) CoroutineManager::Instance().Stop(retryRoutine);
    if (platform::Component* host = continueHost_.Get(); host && continueRoutine)
        host->StopRoutine(continueRoutine);
    retryRoutine = continueRoutine = {};
    ErrorControl::OnDestroy();
}

REGISTER_COMPONENT(ErrorControl_RetryBase, ErrorControl_RetryBase) {
    type.Handler("OnRetryBtn", &ErrorControl_RetryBase::OnRetryBtn)
        .Handler("OnContinueBtn", &ErrorControl_RetryBase::OnContinueBtn)
        .Handler("OnCancleBtn", &ErrorControl_RetryBase::OnCancleBtn);
}
