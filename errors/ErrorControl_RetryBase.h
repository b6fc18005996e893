#pragma once
#include "errors/ErrorControl.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// An error window with retry and continue buttons: both only make it vanish for a moment and come back,
// still open and still counted.
class ErrorControl_RetryBase : public ErrorControl {
public:
    platform::RoutineHandle retryRoutine;
    platform::RoutineHandle continueRoutine;

    // Hidden for one frame and 0.3 seconds, on the global routine host (the window itself is hidden).
    void OnRetryBtn();
    // Hidden for one frame and 1 second, on the entry object.
    void OnContinueBtn();
    // Closes the window (drive and retry windows).
    void OnCancleBtn();

protected:
    void OnDestroy() override;

private:
    platform::Routine Blink(double seconds);
    // The host that runs the continue routine, so that it is stopped where it runs.
    platform::Ref<platform::Component> continueHost_;
};
