#pragma once
#include "foundation/UI.h"

// Announces the new machine's parts; its button, or 10 seconds without a press, opens the hand-over window.
class HardwareGetHint : public UI {
public:
    static constexpr float SecondsShown = 10;

    // Closes the hint and opens the hand-over window at once.
    void Close();

protected:
    void Start() override;

private:
    platform::Routine Run();
    bool closed = false;
};
