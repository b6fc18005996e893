#pragma once
#include "model/EMiniGame.h"

// The role every mini-game plays towards the mini-game manager.
class IMiniGame {
public:
    virtual ~IMiniGame() = default;
    virtual EMiniGame Type() const = 0;
    // Every frame tick while this mini-game is current.
    virtual void OnUpdate() = 0;
    // Every physics tick while this mini-game is current.
    virtual void OnFixedUpdate() = 0;
    // Asked to close from outside: the mini-game closes its screen.
    virtual void Exit() = 0;
};
