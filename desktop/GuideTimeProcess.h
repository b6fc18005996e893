#pragma once
#include "foundation/UI.h"
#include "platform/ui/Animation.h"

// The tutorial's time-lapse over the whole screen: simulated hours race by while faults pile up on the
// server, then the screen plays its way out.
class GuideTimeProcess : public UI {
public:
    platform::Animation* animator = nullptr;  // found at start

    static constexpr float SecondsBeforeErrors = 3;
    static constexpr float SecondsOut = 3;

protected:
    void Start() override;

private:
    platform::Routine Run();
};
