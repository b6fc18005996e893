/*
 * Lines up a node's children along one axis by writing each anchored position from a running
 * offset, and marks the node dirty only when a child moved.
 */
#include "platform/ui/StackLayout.h"

#include <cmath>

#include "platform/resources/Template.h"

namespace platform {

void StackLayout::Read(TemplateReader& r) {
    r.Get("horizontal", horizontal);
    r.Get("spacing", spacing);
    r.Get("padding", padding);
}

void StackLayout::Arrange() {
    float at = padding;
    bool moved = false;
    for (auto& child : GetNode()->Children()) {
        if (!child->ActiveSelf() || !child->HasLayout() || child->IsDestroyRequested()) continue;
        RectLayout& l = child->EditLayout();
        // The child's extent along the stacking axis, from its size delta (its size when not stretched).
        float extent = horizontal ? l.sizeDelta.x : l.sizeDelta.y;
        float pivot = horizontal ? l.pivot.x : l.pivot.y;
        // The position is that of the pivot: with padding 10, extent 40 and pivot 0.5 it is 30,
        // and with spacing 5 the next child starts at 55.
        float want = at + pivot * extent;
        float& pos = horizontal ? l.anchoredPosition.x : l.anchoredPosition.y;
        if (std::abs(pos - want) > 1e-4f) {
            pos = want;
            moved = true;
        }
        at += extent + spacing;
    }
    if (moved) MarkDirty();
}

REGISTER_COMPONENT(StackLayout, StackLayout) {}

}  // namespace platform
