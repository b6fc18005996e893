#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include "platform/ui/DrawContext.h"

namespace platform {

void Button::Click() {
    if (!IsInteractableInHierarchy() || !IsActiveAndEnabled()) return;
    // Copied first: a handler may destroy this button's screen.
    BoundHandler handler = onClick;
    handler.Invoke();
    listeners_.Notify();
}

void Button::Read(TemplateReader& r) {
    ReadSelectable(r);
    r.Bind("onClick", onClick);
    r.Get("bevel", bevel);
    r.Get("face", face);
}

void Button::Write(TemplateWriter& w) const {
    WriteSelectable(w);
    w.Bind("onClick", onClick);
    w.Set("bevel", bevel);
    w.Set("face", face);
}

void Button::Describe(nlohmann::json& out) const {
    DescribeSelectable(out);
    if (!onClick.name.empty()) out["onClick"] = onClick.name;
}

void Button::Draw(DrawContext& ctx) {
    float px = ctx.EdgePixels();
    ctx.renderer.Bevel(ctx.rect, IsPressed() ? BevelStyle::Pressed : BevelStyle::Raised,
                       face.WithAlpha(ctx.alpha), px);
}

REGISTER_COMPONENT(Button, Button) {}

}  // namespace platform
