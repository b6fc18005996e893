#pragma once
#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

namespace platform {

class TemplateWriter;

class ScrollView;

// The pressable part shared by buttons and toggles: the interactable flag, the pressed state while a
// finger is down on it, the tints of those states, and the hand-over to an enclosing scroll view when
// the press turns into a drag (the press is then cancelled and never clicks).
class Selectable : public Component {
public:
    // With an Image on the node (or a picture or label directly under it): the tint per state.
    Color pressedTint{200, 200, 200, 255};
    Color disabledTint{255, 255, 255, 128};

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, and no transparency group above says otherwise.
    bool IsInteractableInHierarchy() const;
    // A finger is down on it and still over it.
    bool IsPressed() const { return pressed_ && inside_; }
    // Draws its own raised face (a classic push button); pictures on it are then shifted, not darkened,
    // while pressed.
    virtual bool DrawsBevel() const { return false; }
    // The tint that pictures on this widget take in its current state (white: as they are).
    Color StateTint() const;
    // The widget whose state a picture or label on this node shows: one on the node, else on its parent.
    static const Selectable* Decorated(const Node& node);
    // How far pictures and labels on it move while pressed, in pixels (a pushed-in face).
    float PressOffset(float unitScale) const;

    bool RaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void OnPointer(const PointerEvent& e) override;

protected:
    // A press and release over the widget, while interactable.
    virtual void OnClicked() = 0;
    void OnDisable() override;
    // The fields every widget has, for its own Fields to visit first.
    template <class V>
    void SelectableFields(V& v) {
        v("interactable", interactable_);
        v("pressedTint", pressedTint);
        v("disabledTint", disabledTint);
    }
    void DescribeSelectable(nlohmann::json& out) const;

private:
    void SetPressed(bool pressed, bool inside);
    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
    Ref<ScrollView> scroll_;  // the scroll view that also follows this press
};

}  // namespace platform
