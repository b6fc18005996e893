#include "platform/ui/Label.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/resources/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawContext.h"

namespace platform {

void Label::SetText(std::string t) {
    if (t == text) return;
    text = std::move(t);
    MarkDirty();
}

void Label::SetColor(Color c) {
    if (c == style.color) return;
    style.color = c;
    MarkDirty();
}

void Label::Read(TemplateReader& r) {
    r.Get("text", text);
    r.Get("font", style.font);
    r.Get("size", style.size);
    r.Get("bold", style.bold);
    r.Get("color", style.color);
    r.Get("wrap", style.wrap);
    r.Get("lineSpacing", style.lineSpacing);
    std::string align, valign;
    r.Get("align", align);
    r.Get("valign", valign);
    if (align == "center") style.align = HAlign::Center;
    else if (align == "right") style.align = HAlign::Right;
    else if (!align.empty() && align != "left") r.Fail("align is left, center or right");
    if (valign == "middle") style.valign = VAlign::Middle;
    else if (valign == "bottom") style.valign = VAlign::Bottom;
    else if (!valign.empty() && valign != "top") r.Fail("valign is top, middle or bottom");
}

void Label::Describe(nlohmann::json& out) const { out["text"] = text; }

void Label::Draw(DrawContext& ctx) {
    if (text.empty()) return;
    TextStyle s = style;
    s.size = std::round(style.size * ctx.unitScale);
    s.color = style.color.WithAlpha(ctx.alpha);
    // Text on a disabled button is etched grey, as the classic desktop draws it.
    const Button* button = GetNode()->GetComponentInParent<Button>();
    if (button && !button->Interactable() && (GetNode() == button->GetNode() || GetNode()->Parent() == button->GetNode())) {
        float px = std::max(1.f, std::round(ctx.unitScale));
        TextStyle etch = s;
        etch.color = Palette::Highlight.WithAlpha(ctx.alpha);
        ctx.renderer.DrawText(text, {ctx.rect.x + px, ctx.rect.y + px, ctx.rect.w, ctx.rect.h}, etch);
        s.color = Palette::DisabledText.WithAlpha(ctx.alpha);
    } else if (button && button->IsPressed() && button->bevel) {
        float px = std::max(1.f, std::round(ctx.unitScale));
        ctx.renderer.DrawText(text, {ctx.rect.x + px, ctx.rect.y + px, ctx.rect.w, ctx.rect.h}, s);
        return;
    }
    ctx.renderer.DrawText(text, ctx.rect, s);
}

REGISTER_COMPONENT(Label, Label) {}

}  // namespace platform
