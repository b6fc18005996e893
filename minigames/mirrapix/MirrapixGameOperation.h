#pragma once
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/core/Routine.h"

namespace platform {
struct TouchGesture;
class Canvas;
}  // namespace platform

namespace MiniGame::Mirrapix {

// Turns the player's taps into finds and misses: a tap over the level's hit area passes the level, any
// other tap is a miss. Positions handed on are screen pixels (origin bottom-left) in layout units.
class GameOperation : public std::enable_shared_from_this<GameOperation> {
public:
    bool isEnable = true;    // taps are evaluated
    float scaledFactor = 1;  // layout units per screen pixel

    // Layout units per screen pixel on this screen and density for the canvas's scaling settings.
    static float ScaledFactor(const platform::Canvas* canvas, platform::Vec2 screen, float density);

    // Subscribes to the touch-up events; `canvas` is the whole-screen canvas (nullptr: one unit a pixel).
    explicit GameOperation(const platform::Canvas* canvas);
    ~GameOperation();
    GameOperation(const GameOperation&) = delete;
    GameOperation& operator=(const GameOperation&) = delete;

    // Stops listening to touches.
    void Release();
    void OnTouchUp(const platform::TouchGesture& gesture);
    // Half a second from now, taps are evaluated again (nothing is disabled first).
    void DelaySetOperationEnable();
    // Taps count for nothing from now on; an enabling still pending is dropped, so a level passed within
    // its first half second, or the all-passed panel, does not take taps again.
    void Disable();

private:
    static platform::Routine EnableLater(std::weak_ptr<GameOperation> operation);
    platform::Subscription subscription_;
    platform::RoutineHandle pendingEnable_;
};

}  // namespace MiniGame::Mirrapix
