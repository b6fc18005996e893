#pragma once
#include <functional>

#include "foundation/UI.h"

// The simulated machine restarting: a screen on the desk panel for 3 seconds, then the callback, if any.
class Reboot : public UI {
public:
    std::function<void()> finishCB;

    // Opens the screen on the desk panel with the callback to run when it ends; nullptr without a template.
    static Reboot* ShowWithFinishCB(std::function<void()> finishCB);

protected:
    void Start() override;

private:
    platform::Routine Run();
};
