#pragma once
#include "desk/CurrentOne.h"

namespace platform {
class Node;
}

// What the windows below the desktop may ask of it. The desktop registers itself while it lives; with
// no desktop up (a window tested on its own) Current() is nullptr and the callers do nothing.
class DeskView : public CurrentOne<DeskView> {
public:
    // The mini-game icons: shown (true) or hidden (false) now.
    virtual void ShowMiniGameZone(bool shown) = 0;
    // The mini-game icons as the tutorial has them: shown once it is over.
    virtual void CheckMiniGameZoneActive() = 0;
    // The taskbar button of the minimized server.
    virtual void ShowServerMissionBar(bool shown) = 0;
    // Points the "StartServer" hint at the server icon when the player may start a server now.
    virtual void CheckStartServerHint() = 0;
    // The tutorial's asks: the first guided BugRush game begins (unless a mini-game is open)...
    virtual void BeginFirstGuidedGame() = 0;
    // ...the icons the tutorial's current step has are shown...
    virtual void ShowTutorialIcons() = 0;
    // ...the hand-over of the machine's first parts opens, the icons locked until the parts have flown in.
    virtual void OpenPartsHandOver() = 0;
    // Locks the desktop's icons (while a mini-game is open, the setup wizard runs or parts fly in)...
    virtual void LockIcons() = 0;
    // ...and unlocks them.
    virtual void UnlockIcons() = 0;
    // The "My Computer" icon, where new parts fly to; nullptr without one.
    virtual platform::Node* MyComputerIcon() const = 0;

protected:
    DeskView() = default;
    ~DeskView() = default;
};
