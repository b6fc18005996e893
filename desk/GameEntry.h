#pragma once

namespace platform {
class Canvas;
class Component;
}  // namespace platform

// What the windows below the entry object may ask of it. The entry object registers itself while it
// lives; without one (a window tested on its own) Current() is nullptr.
class GameEntry {
public:
    static GameEntry* Current() { return current_; }

    // The whole-screen canvas; nullptr when the main scene has none.
    virtual platform::Canvas* ScreenCanvas() const = 0;
    // Whether the device reaches the network through a local-area network rather than mobile data.
    virtual bool IsWifiNetwork() const = 0;
    // The entry object's component, which hosts routines that outlive any one window.
    virtual platform::Component& RoutineHost() = 0;

protected:
    GameEntry() = default;
    ~GameEntry() = default;
    static void SetCurrent(GameEntry* entry) { current_ = entry; }
    static void Forget(const GameEntry* entry) {
        if (current_ == entry) current_ = nullptr;
    }

private:
    static inline GameEntry* current_ = nullptr;
};
