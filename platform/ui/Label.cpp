#include "platform/ui/Label.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Selectable.h"

namespace platform {

void Label::SetText(std::string t) {
    if (t == text) return;
    // Where the old text reached; the new text's place is taken when the frame is drawn.
    MarkDirty();
    text = std::move(t);
}

void Label::SetColor(Color c) {
    if (c == style.color) return;
    style.color = c;
    MarkDirty();
}

float Label::DrawnOverhang() const {
    const Node* node = GetNode();
    Renderer* renderer = Renderer::Current();
    if (!node || !renderer || text.empty()) return 0;
    const Rect& rect = node->ScreenRect();
    const float unit = node->UnitScale();
    if (!measured_ || measuredIn_ != rect || measuredUnit_ != unit || measuredText_ != text) {
        measured_ = true;
        measuredIn_ = rect;
        measuredUnit_ = unit;
        measuredText_ = text;
        TextStyle s = style;
        s.size = std::round(style.size * unit);
        const Vec2 size = renderer->MeasureText(text, s, rect.w);
        // Text longer or taller than its box reaches out of it, on the side its alignment puts it (any).
        overhang_ = std::max({0.f, size.x - rect.w, size.y - rect.h});
        // On a button the text moves with the pushed-in face, and a disabled one's etch lies a line off.
        if (Selectable::Decorated(*node)) overhang_ += std::max(1.f, std::round(unit));
    }
    return overhang_;
}

namespace {
const std::pair<const char*, HAlign> kAligns[] = {
    {"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}};
const std::pair<const char*, VAlign> kVAligns[] = {
    {"top", VAlign::Top}, {"middle", VAlign::Middle}, {"bottom", VAlign::Bottom}};
}  // namespace

template <class V>
void Label::Fields(V& v) {
    v("text", text);
    v("font", style.font);
    v("size", style.size);
    v("bold", style.bold);
    v("color", style.color);
    v("wrap", style.wrap);
    v("lineSpacing", style.lineSpacing);
    v.Choice("align", style.align, kAligns, "align is left, center or right");
    v.Choice("valign", style.valign, kVAligns, "valign is top, middle or bottom");
}

DEFINE_TEMPLATE_FIELDS(Label);

void Label::Describe(nlohmann::json& out) const {
    out["text"] = text;
    // The font's pixel size as drawn.
    if (const Node* node = GetNode()) out["fontPx"] = std::round(style.size * node->UnitScale());
}

void Label::Draw(DrawContext& ctx) {
    if (text.empty()) return;
    TextStyle s = style;
    s.size = std::round(style.size * ctx.unitScale);
    s.color = style.color.WithAlpha(ctx.alpha);
    // Text on a disabled button or toggle is etched grey, as the classic desktop draws it; on a pushed-in
    // button it moves with the face.
    Rect box = ctx.rect;
    if (const Selectable* owner = Selectable::Decorated(ctx.node)) {
        // The etch stays a thin line at every scale.
        float px = std::max(1.f, std::floor(ctx.unitScale));
        if (!owner->IsInteractableInHierarchy()) {
            TextStyle etch = s;
            etch.color = Palette::Highlight.WithAlpha(ctx.alpha);
            ctx.renderer.DrawText(text, {box.x + px, box.y + px, box.w, box.h}, etch);
            s.color = Palette::DisabledText.WithAlpha(ctx.alpha);
        } else {
            float d = owner->PressOffset(ctx.unitScale);
            box.x += d;
            box.y += d;
        }
    }
    ctx.renderer.DrawText(text, box, s);
}

REGISTER_COMPONENT(Label, Label) {}

}  // namespace platform
