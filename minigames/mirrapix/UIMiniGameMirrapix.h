#pragma once
#include "desk/MiniGameWindow.h"

namespace MiniGame::Mirrapix {

// The spot-the-difference window on the desk panel; while it is open it is the current mini-game.
class UIMiniGameMirrapix : public MiniGameWindow {
public:
    EMiniGame Type() const override { return EMiniGame::Mirrapix; }
    // The title bar's close button.
    void OnClose();
};

}  // namespace MiniGame::Mirrapix
