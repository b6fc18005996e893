#pragma once
#include "foundation/UI.h"

// The tutorial note of the second guided BugRush game; it plays its "start" animation when it opens.
class UIFTUEError2 : public UI {
protected:
    void Start() override;
};
