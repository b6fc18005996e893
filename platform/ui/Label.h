#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

namespace platform {

// A text label: font, size in layout units, colour, alignment, wrapping; "\n" breaks lines.
class Label : public Component {
public:
    std::string text;
    TextStyle style;  // style.size is in layout units here

    const std::string& Text() const { return text; }
    void SetText(std::string t);
    void SetColor(Color c);

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;
    void Draw(DrawContext& ctx) override;
    bool Draws() const override { return true; }
    float DrawnOverhang() const override;

private:
    // What DrawnOverhang measured last, for this text in this rectangle.
    mutable bool measured_ = false;
    mutable Rect measuredIn_;
    mutable float measuredUnit_ = 0;
    mutable std::string measuredText_;
    mutable float overhang_ = 0;
};

}  // namespace platform
