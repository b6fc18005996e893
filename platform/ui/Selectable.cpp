/*
 * Turns pointer events into a pressed state and a click, and works out the tint or shift that
 * shows that state. A Down looks up the enclosing scroll view, which then sees each event of the
 * press before the widget reacts to it. Once it reports a drag, the press is dropped and the
 * release does not click. Up, Cancel and disabling the widget all end the press.
 */
#include "platform/ui/Selectable.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/input/PointerEvent.h"
#include "platform/resources/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollView.h"

namespace platform {

void Selectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // Drops a press in progress: its release can't click, even if the widget is switched back on
    // before the finger lifts.
    if (!on) SetPressed(false, false);
    MarkDirty();
}

bool Selectable::IsInteractableInHierarchy() const {
    if (!interactable_) return false;
    for (const Node* n = GetNode(); n; n = n->Parent()) {
        if (const CanvasGroup* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
            if (!g->interactable) return false;
            // This group's own flag has already been checked, so only the groups above it are left
            // out.
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

Color Selectable::StateTint() const {
    if (!IsInteractableInHierarchy()) return disabledTint;
    if (IsPressed() && !DrawsBevel()) return pressedTint;
    return {255, 255, 255, 255};
}

const Selectable* Selectable::Decorated(const Node& node) {
    if (const Selectable* s = node.GetComponent<Selectable>()) return s;
    return node.Parent() ? node.Parent()->GetComponent<Selectable>() : nullptr;
}

float Selectable::PressOffset(float unitScale) const {
    // At least one pixel, so a small scale still shows the push: 0.4 gives 1, 2.6 gives 3.
    return IsPressed() && DrawsBevel() ? std::max(1.f, std::round(unitScale)) : 0.f;
}

void Selectable::SetPressed(bool pressed, bool inside) {
    bool was = IsPressed();
    pressed_ = pressed;
    inside_ = inside;
    if (was != IsPressed()) MarkDirty();
}

void Selectable::OnPointer(const PointerEvent& e) {
    using T = PointerEvent::Type;
    if (e.type == T::Down) {
        // A list under the finger scrolls when the press becomes a drag, whether or not this widget reacts.
        Node* parent = GetNode()->Parent();
        ScrollView* scroll = parent ? parent->GetComponentInParent<ScrollView>() : nullptr;
        scroll_ = scroll && scroll->IsActiveAndEnabled() ? scroll : nullptr;
        if (ScrollView* s = scroll_.Get()) s->OnPointer(e);
        SetPressed(IsInteractableInHierarchy(), true);
        return;
    }
    ScrollView* scroll = scroll_.Get();
    if (scroll) scroll->OnPointer(e);
    // Asked after the event was passed on, so the very Move that crosses the drag threshold
    // already cancels the press.
    bool dragged = scroll && scroll->Dragging();
    switch (e.type) {
        case T::Move:
            // Sliding off keeps `pressed_`, so sliding back on shows the press again; a drag
            // clears it for good.
            if (dragged)
                SetPressed(false, false);
            else if (pressed_)
                SetPressed(IsInteractableInHierarchy(), e.inside);
            break;
        case T::Up: {
            bool click =
                pressed_ && e.inside && !dragged && IsInteractableInHierarchy() && IsActiveAndEnabled();
            // `click` is settled before this clears the state it reads, and no member is touched
            // after OnClicked, whose handler may destroy the widget.
            SetPressed(false, false);
            scroll_ = nullptr;
            if (click) {
                Audio::PlayUi(Audio::UiSound::Click);
                OnClicked();
            }
            break;
        }
        case T::Cancel:
            SetPressed(false, false);
            scroll_ = nullptr;
            break;
        case T::Down:
            break;
    }
}

void Selectable::OnDisable() {
    SetPressed(false, false);
    scroll_ = nullptr;
}

void Selectable::DescribeSelectable(nlohmann::json& out) const {
    out["interactable"] = interactable_;
    if (interactable_ && !IsInteractableInHierarchy()) out["blockedByGroup"] = true;
}

}  // namespace platform
