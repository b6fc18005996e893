#pragma once
#include "platform/core/Component.h"

namespace platform {

// Stacks the node's active children one after another, top to bottom (vertical) or left to right
// (horizontal), in child order, each at its own height (or width) plus `spacing`. The other axis is left
// to each child's own anchors. With `fitContent` the node's own height (or width) becomes the stack's.
// Runs in every layout pass, before the children are placed.
class LayoutGroup : public Component {
public:
    bool vertical = true;
    float spacing = 0;
    float padding[2] = {0, 0};  // before the first child and after the last, along the axis (layout units)
    bool fitContent = false;

    // Places the children (layout units); called by the layout pass.
    void Arrange();
    // The length of the stack along its axis, padding included.
    float StackLength() const;

    TEMPLATE_FIELDS;
};

}  // namespace platform
