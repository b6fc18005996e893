#pragma once
#include "foundation/UI.h"

// The tutorial note that introduces the mini-games; closing it ends the tutorial.
class UIFTUEMiniGame : public UI {
public:
    void OnCloseBtn();
};
