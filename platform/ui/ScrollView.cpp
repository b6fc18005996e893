/*
 * Scrolls by moving a content node against its starting position. Drags, steps and normalized
 * positions each work out a new offset and pass it to SetScrollOffset, which clamps it and has
 * Apply move the content. LateUpdate clamps again each time it runs, because the sizes can change
 * without the offset being set.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/input/PointerEvent.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace platform {

void ScrollView::Awake() {
    // The lookup by name is only a fallback for when no content was set.
    if (!content) content = GetNode()->FindDescendant("Content");
    if (Node* c = content.Get()) {
        // Must be taken while the content is unscrolled, since Apply subtracts the whole offset
        // from it each time.
        contentBase_ = c->EditLayout().anchoredPosition;
        baseKnown_ = true;
    }
}

Vec2 ScrollView::ViewportSize() const {
    return GetNode()->LayoutSize();
}

Vec2 ScrollView::ContentSize() const {
    Node* c = content.Get();
    if (!c) return {};
    if (!c->HasLayout()) return c->LayoutSize();
    // From the content's own rectangle, so that a size set this frame counts before the next layout pass.
    const RectLayout& l = *c->Layout();
    Node* parent = c->Parent();
    Vec2 parentSize = parent ? parent->LayoutSize() : Vec2{};
    Vec3 k = c->LocalScale();
    // Anchors 0 to 1 in a parent 300 wide with a sizeDelta of -20 give 280 at scale 1.
    return {((l.anchorMax.x - l.anchorMin.x) * parentSize.x + l.sizeDelta.x) * k.x,
            ((l.anchorMax.y - l.anchorMin.y) * parentSize.y + l.sizeDelta.y) * k.y};
}

Vec2 ScrollView::MaxScroll() const {
    Vec2 view = ViewportSize(), size = ContentSize();
    // Content of 500 in a view of 200 can scroll 300. Content smaller than the view gives 0, not a
    // negative limit, which std::clamp could not take; an axis that is switched off is held at 0.
    return {horizontal ? std::max(0.f, size.x - view.x) : 0.f,
            vertical ? std::max(0.f, size.y - view.y) : 0.f};
}

Vec2 ScrollView::Clamp(Vec2 o) const {
    Vec2 max = MaxScroll();
    return {std::clamp(o.x, 0.f, max.x), std::clamp(o.y, 0.f, max.y)};
}

void ScrollView::SetScrollOffset(Vec2 o) {
    o = Clamp(o);
    if (o == offset_) return;
    offset_ = o;
    Apply();
}

void ScrollView::Apply() {
    Node* c = content.Get();
    if (!c) return;
    // Covers an offset set before Awake found the content.
    if (!baseKnown_) {
        contentBase_ = c->EditLayout().anchoredPosition;
        baseKnown_ = true;
    }
    c->SetAnchoredPosition({contentBase_.x - offset_.x, contentBase_.y - offset_.y});
}

float ScrollView::NormalizedPosition() const {
    Vec2 max = MaxScroll();
    // The vertical axis wins when both are on, as in SetNormalizedPosition and Step; with nothing
    // to scroll the position is 0.
    if (vertical) return max.y > 0 ? offset_.y / max.y : 0;
    return max.x > 0 ? offset_.x / max.x : 0;
}

void ScrollView::SetNormalizedPosition(float t) {
    t = std::clamp(t, 0.f, 1.f);
    Vec2 max = MaxScroll();
    Vec2 o = offset_;
    if (vertical)
        o.y = t * max.y;
    else if (horizontal)
        o.x = t * max.x;
    SetScrollOffset(o);
}

void ScrollView::Step(int count) {
    Vec2 o = offset_;
    if (vertical)
        o.y += step * count;
    else if (horizontal)
        o.x += step * count;
    SetScrollOffset(o);
}

void ScrollView::OnPointer(const PointerEvent& e) {
    using T = PointerEvent::Type;
    // Pointer positions are in pixels and offsets in layout units; the fallback to 1 avoids
    // dividing by zero.
    float unit = GetNode()->UnitScale() > 0 ? GetNode()->UnitScale() : 1;
    switch (e.type) {
        case T::Down:
            pressing_ = true;
            dragging_ = false;
            dragStart_ = e.position;
            offsetAtDragStart_ = offset_;
            break;
        case T::Move: {
            if (!pressing_) break;
            Vec2 d = e.position - dragStart_;
            if (!dragging_) {
                // Only enabled axes count, so a sideways move over a vertical list starts no drag.
                float along = std::max(vertical ? std::abs(d.y) : 0.f, horizontal ? std::abs(d.x) : 0.f);
                if (along < dragThreshold * unit) break;
                // Scrolling starts from here, so the content does not jump by the threshold.
                dragging_ = true;
                dragStart_ = e.position;
                offsetAtDragStart_ = offset_;
                d = {};
            }
            Vec2 o = offsetAtDragStart_;
            // The content follows the pointer, so the offset goes the other way: 40 pixels up at 2
            // pixels per unit adds 20 to `o.y`. Working from the offset at the drag's start keeps
            // errors from adding up over many moves.
            if (horizontal) o.x -= d.x / unit;
            if (vertical) o.y -= d.y / unit;
            SetScrollOffset(o);
            break;
        }
        case T::Up:
        case T::Cancel:
            pressing_ = false;
            break;
    }
}

void ScrollView::LateUpdate() {
    // The content may have shrunk (items removed): stay inside it.
    Vec2 o = Clamp(offset_);
    // Already clamped, so it is stored directly and Apply runs only when something changed.
    if (o != offset_) {
        offset_ = o;
        Apply();
    }
}

void ScrollView::OnDisable() {
    // Later moves are ignored until a new Down.
    pressing_ = false;
}

template <class V>
void ScrollView::Fields(V& v) {
    v("content", content);
    v("vertical", vertical);
    v("horizontal", horizontal);
    v("dragThreshold", dragThreshold);
    v("step", step);
}

DEFINE_TEMPLATE_FIELDS(ScrollView);

void ScrollView::Describe(nlohmann::json& out) const {
    out["scroll"] = {std::lround(offset_.x), std::lround(offset_.y)};
    Vec2 max = MaxScroll();
    out["scrollMax"] = {std::lround(max.x), std::lround(max.y)};
}

REGISTER_COMPONENT(ScrollView, ScrollView) {
    type.Handler("Step", &ScrollView::Step);
}

}  // namespace platform
