#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include "platform/input/PointerEvent.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"

namespace platform {

void Button::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
    MarkDirty();
}

void Button::Click() {
    if (!interactable_ || !IsActiveAndEnabled()) return;
    // Copy first: a handler may destroy this button's screen, or add listeners.
    auto listeners = listeners_;
    BoundHandler handler = onClick;
    handler.Invoke();
    for (auto& f : listeners) f();
}

void Button::OnPointer(const PointerEvent& e) {
    if (!interactable_) return;
    bool wasPressed = IsPressed();
    switch (e.type) {
        case PointerEvent::Type::Down:
            pressed_ = true;
            inside_ = true;
            break;
        case PointerEvent::Type::Move: inside_ = e.inside; break;
        case PointerEvent::Type::Up: {
            bool click = pressed_ && e.inside;
            pressed_ = false;
            inside_ = false;
            ApplyTint();
            MarkDirty();
            if (click) Click();
            return;
        }
        case PointerEvent::Type::Cancel:
            pressed_ = false;
            inside_ = false;
            break;
    }
    if (wasPressed != IsPressed()) {
        ApplyTint();
        MarkDirty();
    }
}

void Button::OnDisable() {
    pressed_ = false;
    inside_ = false;
}

void Button::ApplyTint() {
    Image* image = GetNode() ? GetNode()->GetComponent<Image>() : nullptr;
    if (!image) return;
    if (!tintRead_) {
        baseTint_ = image->color;
        tintRead_ = true;
    }
    if (!interactable_) image->SetColor(baseTint_.Tinted(disabledTint));
    else if (IsPressed()) image->SetColor(baseTint_.Tinted(pressedTint));
    else image->SetColor(baseTint_);
}

void Button::Read(TemplateReader& r) {
    r.Bind("onClick", onClick);
    r.Get("interactable", interactable_);
    r.Get("bevel", bevel);
    r.Get("face", face);
    r.Get("pressedTint", pressedTint);
    r.Get("disabledTint", disabledTint);
}

void Button::Describe(nlohmann::json& out) const {
    out["interactable"] = interactable_;
    if (!onClick.name.empty()) out["onClick"] = onClick.name;
}

void Button::Draw(DrawContext& ctx) {
    if (!tintRead_ && !interactable_) ApplyTint();
    if (!bevel) return;
    float px = std::max(1.f, std::round(ctx.unitScale));
    ctx.renderer.Bevel(ctx.rect, IsPressed() ? BevelStyle::Pressed : BevelStyle::Raised, face.WithAlpha(ctx.alpha), px);
}

REGISTER_COMPONENT(Button, Button) {}

}  // namespace platform
