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
    bool DrawsOutside() const override { return spills_; }

private:
    // Whether the text as drawn reaches out of the node's rectangle (too long for it, not wrapped).
    bool Spills(const std::string& t) const;
    void MarkChanged();
    bool spills_ = false;    // the text shown now does
    bool measured_ = false;  // spills_ is known for the text and rectangle last drawn
    Rect measuredIn_;
};

}  // namespace platform
