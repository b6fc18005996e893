#pragma once
#include "desk/IMiniGame.h"
#include "foundation/UI.h"

namespace MiniGame::Mirrapix {

// The spot-the-difference window on the desk panel; while it is open it is the current mini-game.
class UIMiniGameMirrapix : public UI, public IMiniGame {
public:
    EMiniGame Type() const override { return EMiniGame::Mirrapix; }
    void OnUpdate() override {}
    void OnFixedUpdate() override {}
    // Closes the window.
    void Exit() override;
    // The title bar's close button.
    void OnClose();

protected:
    // The first frame: the game becomes the current mini-game.
    void Start() override;
    // The window is gone: the desktop and the server come back.
    void OnDestroy() override;

private:
    bool entered_ = false;
};

}  // namespace MiniGame::Mirrapix
