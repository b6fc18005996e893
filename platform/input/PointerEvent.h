#pragma once
#include "platform/core/Math.h"

namespace platform {

// One finger (or the mouse, which acts as one finger) in screen pixels, origin top-left.
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Down;
    Vec2 position;
    int pointerId = 0;
    // For the component that took the press: whether the finger is over its node now.
    bool inside = true;
};

}  // namespace platform
