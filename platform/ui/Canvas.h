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

    void SetMatch(float match);
    // Pixels per layout unit on a screen of this size.
    float ScaleFactor(Vec2 screen) const;
    bool IsUiRoot() const override { return true; }
    void Read(TemplateReader& r) override;
    void Write(TemplateWriter& w) const override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace platform
