#pragma once
#include "desk/CurrentOne.h"

namespace platform {
class Canvas;
class Component;
}  // namespace platform

// What the windows below the entry object may ask of it. The entry object registers itself while it
// lives; without one (a window tested on its own) Current() is nullptr.
class GameEntry : public CurrentOne<GameEntry> {
public:
    // The whole-screen canvas; nullptr when the main scene has none.
    virtual platform::Canvas* ScreenCanvas() const = 0;
    // Whether the device reaches the network through a local-area network rather than mobile data.
    virtual bool IsWifiNetwork() const = 0;
    // The entry object's component, which hosts routines that outlive any one window.
    virtual platform::Component& RoutineHost() = 0;
    // Opens the server window and starts a new server (the desktop's server icon, when none runs).
    virtual void EnterGameModeBackgroundRun() = 0;
    // The first guided BugRush game, entered as the current mini-game; nothing while a mini-game is open.
    virtual void EnterGameModeBugRushFirstTime() = 0;

protected:
    GameEntry() = default;
    ~GameEntry() = default;
};
