#pragma once
#include <string>

#include "platform/core/Component.h"

namespace platform {

// A picture or a plain coloured area: a sprite from an atlas tinted by a colour, or the colour alone.
class Image : public Component {
public:
    std::string sprite;  // "Atlas/name"; empty: a plain rectangle of `color`
    Color color{255, 255, 255, 255};
    bool raycastTarget = true;
    bool preserveAspect = false;
    bool sliced = false;      // nine-slice using the sprite's borders, for window chrome
    float pixelsPerUnit = 1;  // source pixels per layout unit (native size, sliced borders, pixel art)
    bool pixelArt = false;    // drawn at a whole multiple of its size, centred, so its pixels stay square

    void SetSprite(std::string s);
    void SetColor(Color c);
    // Sizes the node to the sprite's own size in layout units (source pixels / pixelsPerUnit).
    void SetNativeSize();

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;
    void Draw(DrawContext& ctx) override;
    bool Draws() const override { return true; }
    float DrawnOverhang() const override;
    bool DrawsOpaque() const override { return sprite.empty() && color.a == 255; }
    int DrawCalls() const override { return sliced ? 9 : 1; }
    bool RaycastTarget() const override { return raycastTarget; }

protected:
    void Start() override;

private:
    bool nativeSizeOnStart_ = false;  // "nativeSize": true in the template
};

}  // namespace platform
