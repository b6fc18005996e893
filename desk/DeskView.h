#pragma once

namespace platform {
class Node;
}

// What the windows below the desktop may ask of it. The desktop registers itself while it lives; with
// no desktop up (a window tested on its own) Current() is nullptr and the callers do nothing.
class DeskView {
public:
    static DeskView* Current() { return current_; }

    // The mini-game icons: shown (true) or hidden (false) now.
    virtual void ShowMiniGameZone(bool shown) = 0;
    // The mini-game icons as the tutorial has them: shown once it is over.
    virtual void CheckMiniGameZoneActive() = 0;
    // The taskbar button of the minimized server.
    virtual void ShowServerMissionBar(bool shown) = 0;
    // Points the "StartServer" hint at the server icon when the player may start a server now.
    virtual void CheckStartServerHint() = 0;
    // The desktop's part of the tutorial at the current step.
    virtual void CheckFTUE() = 0;
    // Unlocks the desktop's icons (they lock while a mini-game is open or parts fly in).
    virtual void UnlockIcons() = 0;
    // The "My Computer" icon, where new parts fly to; nullptr without one.
    virtual platform::Node* MyComputerIcon() const = 0;

protected:
    DeskView() = default;
    ~DeskView() = default;
    static void SetCurrent(DeskView* view) { current_ = view; }
    // Forgets `view` if it is the current one.
    static void Forget(const DeskView* view) {
        if (current_ == view) current_ = nullptr;
    }

private:
    static inline DeskView* current_ = nullptr;
};
