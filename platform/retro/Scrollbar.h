#pragma once
#include "platform/core/Component.h"

namespace platform {

class ScrollView;

// The classic scroll bar of a scroll view: a dotted track between the two arrow buttons (children that the
// template lays out at the ends, each as long as the bar is wide) and a raised thumb sized by how much of
// the content is in view. Dragging the thumb scrolls; a tap on the track above or below it pages.
class Scrollbar : public Component {
public:
    Ref<ScrollView> scrollView;
    float minThumb = 10;  // layout units

    // The track and the thumb on screen, in pixels (from the last layout pass).
    Rect Track() const;
    Rect Thumb() const;

    TEMPLATE_FIELDS;
    void Draw(DrawContext& ctx) override;
    bool Draws() const override { return true; }
    bool RaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void OnPointer(const PointerEvent& e) override;

protected:
    void Start() override;

private:
    bool Vertical() const;
    bool draggingThumb_ = false;
    float grabAlong_ = 0;   // finger position along the bar at the grab, pixels
    float grabOffset_ = 0;  // the scroll offset then, layout units
};

}  // namespace platform
