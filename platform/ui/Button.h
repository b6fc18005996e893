#pragma once
#include <functional>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/resources/Template.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A pressable area. A click (press and release inside) calls the bound handler and the listeners.
// A button that is not interactable stays visible, looks disabled and ignores presses.
class Button : public Selectable {
public:
    BoundHandler onClick;
    bool bevel = false;          // draws the classic raised face itself
    Color face = Palette::Face;  // the face colour when `bevel`

    // The listener hears every click while the handle lives.
    Subscription AddListener(std::function<void()> f) { return listeners_.Add(std::move(f)); }
    // Runs the click as if the player had pressed the button; nothing while it is not interactable.
    void Click();

    bool DrawsBevel() const override { return bevel; }
    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;
    void Draw(DrawContext& ctx) override;
    bool Draws() const override { return bevel; }
    bool DrawsOpaque() const override { return bevel && face.a == 255; }

protected:
    void OnClicked() override { Click(); }

private:
    Listeners<> listeners_;
};

}  // namespace platform
