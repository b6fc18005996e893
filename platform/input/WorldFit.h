#pragma once
#include "platform/core/Component.h"

namespace platform {

// On a scene object hung under a UI node: the object is scaled so that a world box of `size` (world units,
// centred on the object) fits inside that node's on-screen rectangle as the main camera sees it, keeping
// the box's shape. A table of cards drawn in a window thus fills its place at any screen size and canvas
// scale. The scale is part of the object's world transform (WorldTransform); its local scale is untouched.
class WorldFit : public Component {
public:
    Vec2 size{1, 1};

    // The scale that fits the box into a rectangle of `pixels`, at `pixelsPerUnit` of the camera; 0 when
    // nothing can be fitted.
    static float ScaleFor(Vec2 size, Vec2 pixels, float pixelsPerUnit);

    TEMPLATE_FIELDS;
};

}  // namespace platform
