#pragma once
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/input/TouchGesture.h"

namespace platform {

class Node;
class Scene;
class PointerInput;
struct PointerEvent;

// The touch-gesture service: touch-down, swipe and touch-up events, and touches on scene objects,
// built on the pointer input's events for the one finger that drives the input.
// A press that a UI control (a button, a title bar) takes is not a gesture. A press that starts outside
// the screen starts nothing; later positions are kept inside the screen. A touch becomes a swipe once it
// has moved `swipeThreshold` pixels from where it went down; from then on every move is a swipe event.
class TouchGestures {
public:
    using Handler = std::function<void(const TouchGesture&)>;
    TouchGestures(PointerInput& input, Scene& scene);
    ~TouchGestures();
    TouchGestures(const TouchGestures&) = delete;
    TouchGestures& operator=(const TouchGestures&) = delete;

    static TouchGestures& Get();  // the running engine's service

    // The handler hears the phase's events while the handle lives. Handlers run on the main thread, one
    // event at a time; a handler may subscribe or unsubscribe others: one it removes hears nothing more,
    // the current event included; one it adds hears from the next event.
    Subscription Subscribe(TouchGesture::Phase phase, Handler handler);

    float swipeThreshold = 10;  // pixels

    bool Tracking() const { return tracking_; }
    // Whether the current press landed on a UI picture drawn in front of this scene object (a dialog or
    // another window over it), so the object must not take the press.
    bool UiCoversObject(const Node& object) const;
    // Classifies a movement from `start` to `now`: the dominant axis once it passed the threshold.
    static TouchGesture::Direction DirectionOf(Vec2 start, Vec2 now, float threshold);

private:
    void OnPointer(const PointerEvent& e);
    void Send(TouchGesture g);
    void PressObject(TouchGesture& g);
    void ReleaseObject(const TouchGesture& g);

    PointerInput& input_;
    Scene& scene_;
    Listeners<const TouchGesture&> down_, swipe_, up_;
    Subscription inputListener_;
    bool tracking_ = false;
    TouchGesture current_;
    Ref<Node> objectNode_;
};

}  // namespace platform
