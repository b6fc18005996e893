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
    text = std::move(t);
    MarkChanged();
}

void Label::SetColor(Color c) {
    if (c == style.color) return;
    style.color = c;
    MarkChanged();
}

bool Label::Spills(const std::string& t) const {
    Renderer* renderer = Renderer::Current();
    const Node* node = GetNode();
    if (!renderer || !node || t.empty()) return false;
    const Rect& rect = node->ScreenRect();
    TextStyle s = style;
    s.size = std::round(style.size * node->UnitScale());
    Vec2 size = renderer->MeasureText(t, s, rect.w);
    return size.x > rect.w + 1 || size.y > rect.h + 1;
}

void Label::MarkChanged() {
    // Only what lies in the node's rectangle is drawn again after a change; text that reaches out of it
    // (before or after the change) has the whole screen drawn again.
    bool spills = Spills(text);
    Scene* scene = GetNode() ? GetNode()->GetScene() : nullptr;
    if (scene && (spills || spills_))
        scene->MarkDirty();
    else
        MarkDirty();
    spills_ = spills;
    measured_ = false;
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
    if (!measured_ || measuredIn_ != ctx.rect) {
        // Drawn first or in a new rectangle: from now on a change knows whether the text it replaces
        // reached out.
        measured_ = true;
        measuredIn_ = ctx.rect;
        Vec2 size =
            ctx.renderer.MeasureText(text,
                                     {style.font, std::round(style.size * ctx.unitScale), style.bold,
                                      style.color, style.align, style.valign, style.wrap, style.lineSpacing},
                                     ctx.rect.w);
        spills_ = size.x > ctx.rect.w + 1 || size.y > ctx.rect.h + 1;
    }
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
