/*
 * Passes a press on to the handler bound in the template and then to the listeners added from
 * code. It can also paint its own face, sunken while pressed and raised otherwise.
 */
#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include "platform/resources/ComponentFields.h"
#include "platform/ui/DrawContext.h"

namespace platform {

void Button::Click() {
    // Checked here too, since Click is public and can be called without any pointer press.
    if (!IsInteractableInHierarchy() || !IsActiveAndEnabled()) return;
    // Copied first: a handler may destroy this button's screen.
    BoundHandler handler = onClick;
    handler.Invoke();
    listeners_.Notify();
}

template <class V>
void Button::Fields(V& v) {
    SelectableFields(v);
    v("onClick", onClick);
    v("bevel", bevel);
    v("face", face);
}

DEFINE_TEMPLATE_FIELDS(Button);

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
