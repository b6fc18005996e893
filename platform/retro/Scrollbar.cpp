/*
 * Draws a scroll bar for a ScrollView and turns presses on it into scroll offsets. The bar keeps
 * no scroll position of its own: Track comes from its node's rectangle, and Thumb is worked out
 * from the view's sizes and position at each call, so painting and hit testing agree. Both are in
 * screen pixels, while the scroll offset is in layout units. The grab fields hold the start of a
 * thumb drag and mean nothing outside one.
 */
#include "platform/retro/Scrollbar.h"

#include <cmath>

#include "platform/input/PointerEvent.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/ScrollView.h"

namespace platform {

bool Scrollbar::Vertical() const {
    ScrollView* s = scrollView.Get();
    return !s || s->vertical;
}

// One bar width is cut from each end for the arrow buttons: a bar 16 wide and 200 tall has a track
// of 168 that starts 16 down. A bar too short for both gets a track of length zero.
Rect Scrollbar::Track() const {
    const Rect& r = GetNode()->ScreenRect();
    if (Vertical()) return {r.x, r.y + r.w, r.w, std::max(0.f, r.h - 2 * r.w)};
    return {r.x + r.h, r.y, std::max(0.f, r.w - 2 * r.h), r.h};
}

Rect Scrollbar::Thumb() const {
    Rect track = Track();
    ScrollView* s = scrollView.Get();
    if (!s) return track;
    bool v = Vertical();
    float view = v ? s->ViewportSize().y : s->ViewportSize().x;
    float content = v ? s->ContentSize().y : s->ContentSize().x;
    float length = v ? track.h : track.w;
    float unit = GetNode()->UnitScale() > 0 ? GetNode()->UnitScale() : 1;
    // The thumb is to the track as the view is to the content: 100 of 400 on a 200 pixel track
    // gives 50. For very long content it stops shrinking at minThumb, and the next line keeps that
    // from outgrowing a short track, which would make start negative.
    float thumb = content > view && content > 0 ? std::max(minThumb * unit, length * view / content) : length;
    thumb = std::min(thumb, length);
    float start = (length - thumb) * s->NormalizedPosition();
    if (v) return {track.x, std::round(track.y + start), track.w, std::round(thumb)};
    return {std::round(track.x + start), track.y, std::round(thumb), track.h};
}

void Scrollbar::Start() {
    // The thumb shows where the content lies in the viewport and how long it is.
    if (ScrollView* s = scrollView.Get()) {
        s->GetNode()->AddFollower(*GetNode());
        if (Node* content = s->content.Get()) content->AddFollower(*GetNode());
    }
}

void Scrollbar::OnPointer(const PointerEvent& e) {
    ScrollView* s = scrollView.Get();
    if (!s) return;
    bool v = Vertical();
    float along = v ? e.position.y : e.position.x;
    switch (e.type) {
        case PointerEvent::Type::Down: {
            Rect thumb = Thumb();
            if (thumb.Contains(e.position)) {
                draggingThumb_ = true;
                grabAlong_ = along;
                grabOffset_ = v ? s->ScrollOffset().y : s->ScrollOffset().x;
            } else if (Track().Contains(e.position)) {
                // A page towards the finger.
                float page = v ? s->ViewportSize().y : s->ViewportSize().x;
                bool before = v ? e.position.y < thumb.y : e.position.x < thumb.x;
                Vec2 o = s->ScrollOffset();
                (v ? o.y : o.x) += before ? -page : page;
                s->SetScrollOffset(o);
            }
            break;
        }
        case PointerEvent::Type::Move: {
            if (!draggingThumb_) break;
            Rect track = Track(), thumb = Thumb();
            // The thumb's free track stands for the whole scroll range: with 150 pixels free and a
            // maximum of 300, a 15 pixel move scrolls 30 units.
            float free = (v ? track.h - thumb.h : track.w - thumb.w);
            float max = v ? s->MaxScroll().y : s->MaxScroll().x;
            // With no free track or nothing to scroll, the division below has no meaning, so the
            // move is ignored.
            if (free <= 0 || max <= 0) break;
            Vec2 o = s->ScrollOffset();
            (v ? o.y : o.x) = grabOffset_ + (along - grabAlong_) / free * max;
            s->SetScrollOffset(o);
            break;
        }
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            draggingThumb_ = false;
            break;
    }
}

template <class V>
void Scrollbar::Fields(V& v) {
    v("scrollView", scrollView);
    v("minThumb", minThumb);
}

DEFINE_TEMPLATE_FIELDS(Scrollbar);

void Scrollbar::Draw(DrawContext& ctx) {
    float px = ctx.EdgePixels();
    Rect track = Track();
    track = {std::round(track.x), std::round(track.y), std::round(track.w), std::round(track.h)};
    ctx.renderer.FillRect(track, Palette::Light.WithAlpha(ctx.alpha));
    ScrollView* s = scrollView.Get();
    if (!s || (Vertical() ? s->MaxScroll().y : s->MaxScroll().x) <= 0) return;  // all in view: no thumb
    ctx.renderer.Bevel(Thumb(), BevelStyle::Raised, Palette::Face.WithAlpha(ctx.alpha), px);
}

REGISTER_COMPONENT(Scrollbar, Scrollbar) {}

}  // namespace platform
