#pragma once
#include "platform/core/Math.h"

namespace platform {

// One event of the touch-gesture service. Positions are screen pixels with the origin at the bottom-left
// corner of the screen and y growing upwards (what the game's touch handling works in).
struct TouchGesture {
    enum class Phase { Down, Swipe, Up };
    enum class Direction { None, Left, Right, Up, Down };
    Phase phase = Phase::Down;
    Vec2 position;       // where the finger is now, kept inside the screen
    Vec2 startPosition;  // where it went down
    Vec2 deltaPosition;  // moved since the previous event of this touch
    // The dominant axis of the whole movement once the touch became a swipe; None for a tap.
    Direction direction = Direction::None;
    bool isSwipe = false;     // the finger moved beyond the swipe threshold at some point
    bool cancelled = false;   // Up only: the touch was cut off (focus lost), not lifted
    bool overObject = false;  // the press went to a scene object's touch handler
};

}  // namespace platform
