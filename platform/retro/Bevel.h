#pragma once
#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

namespace platform {

// Classic desktop chrome around and under its node: raised panels, sunken fields, window frames.
class Bevel : public Component {
public:
    BevelStyle style = BevelStyle::Raised;
    Color face = Palette::Face;
    bool raycastTarget = true;

    TEMPLATE_FIELDS;
    void Draw(DrawContext& ctx) override;
    bool Draws() const override { return true; }
    bool DrawsOpaque() const override { return face.a == 255 && style != BevelStyle::Etched; }
    int DrawCalls() const override { return 9; }  // the face and two rings of four edges
    bool RaycastTarget() const override { return raycastTarget; }
    bool TouchLayer() const override { return style == BevelStyle::Window; }
};

}  // namespace platform
