#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Template.h"

namespace platform {

// A pressable area. A click (press and release inside) calls the bound handler and the listeners.
// A button that is not interactable stays visible, looks disabled and ignores presses.
class Button : public Component {
public:
    BoundHandler onClick;
    bool bevel = false;          // draws the classic raised face itself
    Color face = Palette::Face;  // the face colour when `bevel`
    // With an Image on the node: its tint per state (white keeps the picture as it is).
    Color pressedTint{200, 200, 200, 255};
    Color disabledTint{255, 255, 255, 128};

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsPressed() const { return pressed_ && inside_; }
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs the click as if the player had pressed the button (used by the pointer path only).
    void Click();

    void Read(TemplateReader& r) override;
    void Describe(nlohmann::json& out) const override;
    void Draw(DrawContext& ctx) override;
    bool Draws() const override { return true; }
    bool RaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void OnPointer(const PointerEvent& e) override;

protected:
    void OnDisable() override;

private:
    void ApplyTint();
    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
    bool tintRead_ = false;
    Color baseTint_{255, 255, 255, 255};
    std::vector<std::function<void()>> listeners_;
};

}  // namespace platform
