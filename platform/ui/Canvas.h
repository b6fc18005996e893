#pragma once
#include "platform/core/Component.h"

namespace platform {

// The root of a UI tree: covers the screen, and scales layout units to pixels from a reference resolution
// with a width-or-height match factor (0: follow the width, 1: follow the height).
class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    // false: one layout unit is one pixel.
    bool scaleWithScreen = true;
    // A layout unit is never smaller than this many dp (1/160 inch), however few pixels the screen has
    // for the reference resolution: what is sized for a finger at the reference stays so on a small,
    // dense screen (0: follow the screen alone).
    float minDp = 0;

    // Both mark the canvas changed: everything in it is laid out and drawn again.
    void SetMatch(float match);
    void SetReferenceResolution(Vec2 reference);
    // Pixels per layout unit on a screen of this size and density (pixels per dp).
    float ScaleFactor(Vec2 screen, float density) const;
    bool IsUiRoot() const override { return true; }
    bool TouchLayer() const override { return true; }
    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace platform
