#pragma once
#include "platform/input/TouchGesture.h"

namespace platform {

// A component role: touches on the box collider of its node. A press reaches the front-most collider
// under the finger, unless a UI element drawn in front of it, or a UI control, took the press. Each
// press is delivered to one node only, once.
class IObjectTouchHandler {
public:
    virtual ~IObjectTouchHandler() = default;
    // The finger went down on this object.
    virtual void OnObjectTouchDown(const TouchGesture&) {}
    // The same finger lifted (or was cancelled); `over` says whether it is still over this object's
    // collider, i.e. whether the press counts as a tap on it.
    virtual void OnObjectTouchUp(const TouchGesture&, bool over) = 0;
};

}  // namespace platform
