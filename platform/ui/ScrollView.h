#pragma once
#include "platform/core/Component.h"

namespace platform {

// A viewport that clips a larger content node and scrolls it with the finger, vertically or
// horizontally. The content is the node `content` (by default the descendant named "Content"), laid out
// from the viewport's top-left; the scroll offset is how far it has moved up (or left), in layout units,
// from 0 to the content's size minus the viewport's. A press turns into a drag once the finger has moved
// `dragThreshold` layout units along a scrolling axis; a button or toggle pressed inside then no longer
// clicks.
class ScrollView : public Component {
public:
    Ref<Node> content;
    bool vertical = true;
    bool horizontal = false;
    float dragThreshold = 8;  // layout units
    float step = 20;          // layout units per Step(±1), for scroll arrows

    // The current offset (x: scrolled right, y: scrolled down), in layout units.
    Vec2 ScrollOffset() const { return offset_; }
    // Moves the content; clamped to [0, MaxScroll()] on each scrolling axis.
    void SetScrollOffset(Vec2 offset);
    // How far the content can scroll, in layout units (0 where it fits).
    Vec2 MaxScroll() const;
    // 0 at the start (top or left), 1 at the end, along the scrolling axis (vertical first).
    float NormalizedPosition() const;
    void SetNormalizedPosition(float t);
    // Scrolls by `step` layout units per count: -1 back (up or left), +1 on.
    void Step(int count);
    // The viewport's size and the content's, in layout units.
    Vec2 ViewportSize() const;
    Vec2 ContentSize() const;
    // The current press (or the last one, once released) became a drag.
    bool Dragging() const { return dragging_; }

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;
    bool RaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void OnPointer(const PointerEvent& e) override;
    bool ClipsChildren() const override { return true; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Vec2 Clamp(Vec2 offset) const;
    void Apply();
    Vec2 offset_{};
    Vec2 contentBase_{};  // the content's designed position, at offset 0
    bool baseKnown_ = false;
    bool pressing_ = false;
    bool dragging_ = false;
    Vec2 dragStart_{};
    Vec2 offsetAtDragStart_{};
};

}  // namespace platform
