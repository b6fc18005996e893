#pragma once

class IMiniGame;

// Told when the whole game switches between the desktop and a mini-game. Listeners register with the
// mini-game manager and must unregister before they are destroyed.
class IMiniGameListener {
public:
    virtual ~IMiniGameListener() = default;
    // A mini-game has become the current one.
    virtual void OnMiniGameEntered(IMiniGame& game) = 0;
    // The current mini-game was left; `closedFromOutside` when the game closed it (a crash, a blue
    // screen) rather than the mini-game closing itself.
    virtual void OnMiniGameLeft(bool closedFromOutside) = 0;
};
