#pragma once
#include "foundation/UI.h"

// The tutorial note of the time-lapse step, with the button that makes simulated hours pass.
class UIFTUETimeProcess : public UI {
public:
    // Finishes the step and opens the time-lapse screen on the canvas.
    void OnGuildTimeProcessBtn();
};
