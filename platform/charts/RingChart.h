#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// A ring gauge with one data item: the arc from the top, clockwise, shows value / maxValue in the
// colour of palette entry 0, over a dark track, on a sunken black field, with the percentage inside.
class RingChart : public Component {
public:
    float value = 0;
    float maxValue = 100;
    std::vector<Color> palette{{0, 255, 0, 255}};
    Color trackColor{0, 56, 0, 255};
    float thickness = 0.28f;  // of the ring's outer radius
    bool showText = true;
    float textSize = 0;  // layout units; 0: a third of the ring's inner diameter

    // The value of the one data item (clamped to 0 .. maxValue).
    void SetValue(float v);
    // A palette colour; the palette grows as needed.
    void SetPaletteColor(int index, Color c);
    Color PaletteColor(int index) const;
    // The filled fraction, 0 .. 1.
    float Fraction() const;

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;
    void Draw(DrawContext& ctx) override;
    bool Draws() const override { return true; }
};

}  // namespace platform
