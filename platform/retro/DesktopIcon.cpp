/*
 * Adds selecting and dragging to a Button. Awake finds the caption and picture nodes and remembers
 * their colours, which SetSelected swaps for the selected ones and later puts back. OnPointer
 * carries one press from Down through Move to Up: pressing_ says a press is live, dragging_ that
 * it has passed the threshold and can no longer click. Draw paints just the box for a selected
 * caption.
 */
#include "platform/retro/DesktopIcon.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/input/PointerEvent.h"
#include "platform/resources/ComponentFields.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTree.h"

namespace platform {

// Nodes set by the template win over the children found by name. The colours are read once here,
// so a colour given to the caption or picture later is lost at the next change of selection.
void DesktopIcon::Awake() {
    if (!caption) caption = GetNode()->FindChild("caption");
    if (!picture) picture = GetNode()->FindChild("picture");
    if (Label* l = caption ? caption->GetComponent<Label>() : nullptr) captionText_ = l->style.color;
    if (Image* i = picture ? picture->GetComponent<Image>() : nullptr) pictureColor_ = i->color;
}

void DesktopIcon::SetSelected(bool on) {
    if (on == selected_) return;
    selected_ = on;
    if (Label* l = caption ? caption->GetComponent<Label>() : nullptr)
        l->SetColor(on ? selectedText : captionText_);
    if (Image* i = picture ? picture->GetComponent<Image>() : nullptr)
        i->SetColor(on ? pictureColor_.Tinted(selectedTint) : pictureColor_);
    MarkDirty();
}

void DesktopIcon::DeselectAll(Node& desktop) {
    for (auto& child : desktop.Children())
        if (auto* icon = child->GetComponent<DesktopIcon>()) icon->SetSelected(false);
}

void DesktopIcon::OnPointer(const PointerEvent& e) {
    using T = PointerEvent::Type;
    switch (e.type) {
        case T::Down:
            pressing_ = IsInteractableInHierarchy();
            dragging_ = false;
            if (!pressing_) return;
            // Selection happens on the press, not the release, so an icon that is then dragged is
            // selected too.
            if (Node* desktop = GetNode()->Parent()) DeselectAll(*desktop);
            SetSelected(true);
            grabFinger_ = e.position;
            grabPosition_ = GetNode()->EditLayout().anchoredPosition;
            break;
        case T::Move: {
            if (!pressing_) return;
            Node* parent = GetNode()->Parent();
            // Finger positions are in pixels and the layout in units: at a unit scale of 2, the
            // default threshold of 8 takes 16 pixels, and a move of 20 pixels shifts the icon by
            // 10 units.
            float unit = parent && parent->UnitScale() > 0 ? parent->UnitScale() : 1;
            Vec2 d = e.position - grabFinger_;
            if (!dragging_ && draggable && std::hypot(d.x, d.y) >= dragThreshold * unit) dragging_ = true;
            if (!dragging_) return;
            // Counted from the grab rather than from the last event, so an icon stopped at the
            // edge stays there until the finger comes back.
            GetNode()->SetAnchoredPosition(grabPosition_ + d * (1 / unit));
            KeepInside();
            break;
        }
        case T::Up: {
            bool click = pressing_ && !dragging_ && e.inside;
            pressing_ = false;
            if (click) Click();
            break;
        }
        case T::Cancel:
            pressing_ = false;
            break;
    }
}

void DesktopIcon::KeepInside() {
    UiTree::KeepInsideParent(*GetNode());
}

void DesktopIcon::OnDisable() {
    Button::OnDisable();
    // An icon hidden in mid-press forgets the press, so an Up that still arrives makes no click.
    pressing_ = false;
    dragging_ = false;
}

template <class V>
void DesktopIcon::Fields(V& v) {
    platform::BaseFields<Button>(v, *this);
    v("caption", caption);
    v("picture", picture);
    v("selectedCaption", selectedCaption);
    v("selectedText", selectedText);
    v("selectedTint", selectedTint);
    v("dragThreshold", dragThreshold);
    v("draggable", draggable);
}

DEFINE_TEMPLATE_FIELDS(DesktopIcon);

void DesktopIcon::Describe(nlohmann::json& out) const {
    Button::Describe(out);
    out["selected"] = selected_;
}

void DesktopIcon::Draw(DrawContext& ctx) {
    Node* c = caption.Get();
    Label* l = c ? c->GetComponent<Label>() : nullptr;
    if (!selected_ || !l || !c->ActiveInHierarchy()) return;
    // The navy box hugs the caption's text, as wide as its longest line.
    TextStyle s = l->style;
    s.size = std::round(l->style.size * c->UnitScale());
    const Rect& box = c->ScreenRect();
    Vec2 size = ctx.renderer.MeasureText(l->text, s, box.w);
    float pad = std::max(1.f, std::round(2 * c->UnitScale()));
    // For a box 80 pixels wide and text 50 wide at a unit scale of 1, pad is 2 and w is 54;
    // centred, it starts 13 pixels in.
    float w = std::min(box.w, size.x + 2 * pad);
    float x = box.x;
    if (s.align == HAlign::Center)
        x = box.x + (box.w - w) / 2;
    else if (s.align == HAlign::Right)
        x = box.Right() - w;
    float y = box.y;
    if (s.valign == VAlign::Middle)
        y = box.y + (box.h - size.y) / 2;
    else if (s.valign == VAlign::Bottom)
        y = box.Bottom() - size.y;
    ctx.renderer.FillRect({std::round(x), std::round(y), std::round(w), std::round(size.y)},
                          selectedCaption.WithAlpha(ctx.alpha));
}

REGISTER_COMPONENT(DesktopIcon, DesktopIcon) {}

}  // namespace platform
