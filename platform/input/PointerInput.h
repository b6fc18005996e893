#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/input/PointerEvent.h"

namespace platform {

class Node;
class Component;

// The one input path: raw finger events in, presses out to the UI, and the same events to subscribers
// (touch gestures). One finger at a time drives the UI; a second finger during a press is ignored.
class PointerInput {
public:
    // Finds the front-most UI node with a raycast target under a point (the UI's hit test; the engine
    // wires it). Without one no press reaches the UI.
    using HitTest = Node* (*)(Node& root, Vec2 point);
    void SetHitTest(HitTest hitTest) { hitTest_ = hitTest; }

    void Push(const PointerEvent& e) { queue_.push_back(e); }
    // Delivers queued events against the tree (screen rectangles from the last layout pass).
    void Dispatch(Node& root);
    bool Pending() const { return !queue_.empty(); }

    // Every event, after the UI has seen it; `takenByUi` says whether a UI element took the press. The
    // listener hears while the handle lives; one removed during an event hears no more of it.
    using Listener = std::function<void(const PointerEvent&, bool takenByUi)>;
    Subscription Subscribe(Listener listener) { return listeners_.Add(std::move(listener)); }

    // For the press being delivered (valid inside a listener and until the finger lifts): the front-most
    // UI node with a raycast target under it, and whether a UI control (a pointer handler) took it.
    Node* PressHitNode() const { return uiHit_.Get(); }
    bool PressConsumed() const { return capture_.Get() != nullptr; }

    // The finger that drives the UI now, if any.
    bool Down() const { return activePointer_ >= 0; }
    Vec2 Position() const { return position_; }

private:
    HitTest hitTest_ = nullptr;
    std::deque<PointerEvent> queue_;
    Listeners<const PointerEvent&, bool> listeners_;
    int activePointer_ = -1;
    bool takenByUi_ = false;
    Ref<Component> capture_;
    Ref<Node> captureNode_;
    Ref<Node> uiHit_;
    Vec2 position_;
};

}  // namespace platform
