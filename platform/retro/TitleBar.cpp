#include "platform/retro/TitleBar.h"

#include <algorithm>
#include <cmath>

#include "platform/input/PointerEvent.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/UiTree.h"

namespace platform {

void TitleBar::Awake() {
    if (!window) window = GetNode()->Parent();
}

bool TitleBar::WindowIsFront() const {
    Node* w = window.Get();
    Node* parent = w ? w->Parent() : nullptr;
    if (!parent) return true;
    for (size_t i = parent->ChildCount(); i-- > 0;) {
        Node* sibling = parent->Child(i);
        if (sibling->ActiveSelf() && !sibling->IsDestroyRequested()) return sibling == w;
    }
    return true;
}

void TitleBar::OnEnable() {
    WatchScreenSize(true);
    WatchSiblingsOf(window.Get());
    shownFront_ = WindowIsFront();
    FollowArea();
}

void TitleBar::OnDisable() {
    WatchScreenSize(false);
    WatchSiblingsOf(nullptr);
    dragging_ = false;
}

void TitleBar::OnSiblingsChanged() {
    // Another window opened, closed or came to the front: the bar's colours change with nothing of its own
    // touched, so it marks itself.
    if (const bool front = WindowIsFront(); front != shownFront_) {
        MarkDirty();
        shownFront_ = front;
    }
}

// When the area changes size (the screen turned), a window it no longer holds comes back inside.
void TitleBar::FollowArea() {
    Node* w = window.Get();
    Node* parent = w ? w->Parent() : nullptr;
    if (!parent) return;
    Vec2 size{parent->ScreenRect().w, parent->ScreenRect().h};
    if (size.x <= 0 || size.y <= 0 || parent->UnitScale() <= 0 || size == areaSize_) return;
    bool first = areaSize_.x <= 0;
    areaSize_ = size;
    // A window sized for its area on the first sight of it is also placed inside it.
    if (FitArea() || !first) KeepOnScreen();
}

bool TitleBar::FitArea() {
    Node* w = window.Get();
    Node* parent = w ? w->Parent() : nullptr;
    if (!parent || !w->HasLayout() || parent->UnitScale() <= 0) return false;
    if (!haveFloating_) {
        floating_ = *w->Layout();
        haveFloating_ = true;
    }
    Vec2 area{parent->ScreenRect().w / parent->UnitScale(), parent->ScreenRect().h / parent->UnitScale()};
    bool maximise = maximiseBelow.x > 0 && maximiseBelow.y > 0 &&
                    (area.x < maximiseBelow.x || area.y < maximiseBelow.y);
    RectLayout want = floating_;
    float scale = 1;
    if (maximise) {
        want = RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    } else if (floating_.anchorMin == floating_.anchorMax) {
        Vec2 own = floating_.sizeDelta;
        if (scaleToFit && own.x > 0 && own.y > 0)
            scale = std::min({1.f, area.x / own.x, area.y / own.y});
        else
            want.sizeDelta = {std::min(own.x, area.x), std::min(own.y, area.y)};
        // A window that floats again comes back where it was; a shrunk one keeps its place.
        if (!maximised_) want.anchoredPosition = w->Layout()->anchoredPosition;
    }
    maximised_ = maximise;
    bool changed = false;
    if (w->LocalScale().x != scale || w->LocalScale().y != scale) {
        w->SetLocalScale({scale, scale, 1});
        changed = true;
    }
    const RectLayout& now = *w->Layout();
    if (now.anchorMin != want.anchorMin || now.anchorMax != want.anchorMax || now.pivot != want.pivot ||
        now.anchoredPosition != want.anchoredPosition || now.sizeDelta != want.sizeDelta) {
        w->EditLayout() = want;
        changed = true;
    }
    return changed;
}

void TitleBar::MoveWindowBy(Vec2 delta) {
    Node* w = window.Get();
    if (!w || maximised_) return;
    Vec2 p = w->EditLayout().anchoredPosition;
    w->SetAnchoredPosition(p + delta);
    KeepOnScreen();
}

// A window larger than the area keeps its top-left corner, and so its title bar, inside.
void TitleBar::KeepOnScreen() {
    if (Node* w = window.Get()) UiTree::KeepInsideParent(*w);
}

void TitleBar::OnPointer(const PointerEvent& e) {
    using T = PointerEvent::Type;
    Node* w = window.Get();
    if (!w) return;
    switch (e.type) {
        case T::Down:
            if (bringToFront) w->SetAsLastSibling();
            dragging_ = draggable && !maximised_;
            grabFinger_ = e.position;
            grabPosition_ = w->EditLayout().anchoredPosition;
            MarkDirty();
            break;
        case T::Move: {
            if (!dragging_) break;
            Node* parent = w->Parent();
            float unit = parent && parent->UnitScale() > 0 ? parent->UnitScale() : 1;
            // The grabbed point follows the finger; where the area ends the window stops, until the finger
            // comes back.
            w->SetAnchoredPosition(grabPosition_ + (e.position - grabFinger_) * (1 / unit));
            KeepOnScreen();
            break;
        }
        case T::Up:
        case T::Cancel:
            dragging_ = false;
            break;
    }
}

template <class V>
void TitleBar::Fields(V& v) {
    v("window", window);
    v("activeStart", activeStart);
    v("activeEnd", activeEnd);
    v("inactiveStart", inactiveStart);
    v("inactiveEnd", inactiveEnd);
    v("draggable", draggable);
    v("bringToFront", bringToFront);
    v("maximiseBelow", maximiseBelow);
    v("scaleToFit", scaleToFit);
}

DEFINE_TEMPLATE_FIELDS(TitleBar);

void TitleBar::Draw(DrawContext& ctx) {
    bool front = WindowIsFront();
    Color a = (front ? activeStart : inactiveStart).WithAlpha(ctx.alpha);
    Color b = (front ? activeEnd : inactiveEnd).WithAlpha(ctx.alpha);
    Rect r{std::round(ctx.rect.x), std::round(ctx.rect.y), std::round(ctx.rect.w), std::round(ctx.rect.h)};
    if (a == b) {
        ctx.renderer.FillRect(r, a);
        return;
    }
    ctx.renderer.FillHorizontalGradient(r, a, b);
}

REGISTER_COMPONENT(TitleBar, TitleBar) {}

}  // namespace platform
