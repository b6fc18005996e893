/*
 * Builds outlines, gradients and bevels out of the virtual FillRect and FillTriangles, so a
 * renderer that supplies those gets them too, and holds the process-wide pointer to the current
 * renderer. That pointer owns nothing.
 */
#include "platform/render/Renderer.h"

#include <cmath>

namespace platform {
namespace {
Renderer* g_current = nullptr;
}

Renderer::Renderer() : atlases_(std::make_unique<SpriteAtlas::Cache>()) {}

Renderer::~Renderer() {
    // Clears the pointer only when it names this one, so destroying another renderer leaves the
    // current one set.
    if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::Current() {
    return g_current;
}

void Renderer::SetCurrent(Renderer* renderer) {
    g_current = renderer;
}

void Renderer::FrameRect(const Rect& r, Color c, float t) {
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.Bottom() - t, r.w, t}, c);
    // The sides start below the top edge and stop above the bottom one: a translucent colour would
    // otherwise blend twice in the corners.
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.Right() - t, r.y + t, t, r.h - 2 * t}, c);
}

void Renderer::FillHorizontalGradient(const Rect& r, Color a, Color b) {
    Vertex v[6] = {{{r.x, r.y}, a}, {{r.Right(), r.y}, b},        {{r.Right(), r.Bottom()}, b},
                   {{r.x, r.y}, a}, {{r.Right(), r.Bottom()}, b}, {{r.x, r.Bottom()}, a}};
    FillTriangles(v, 6);
}

void Renderer::Bevel(const Rect& rect, BevelStyle style, Color face, float px) {
    px = std::max(1.f, std::round(px));
    Rect r{std::round(rect.x), std::round(rect.y), std::round(rect.w), std::round(rect.h)};
    // Each ring: top-left colour, bottom-right colour.
    auto ring = [&](const Rect& q, Color tl, Color br) {
        // The four strips meet without overlap, and the top-right and bottom-left corners take the
        // bottom-right colour. With px 1, a 10x10 ring has strips of 9, 8, 10 and 9 pixels: its 36
        // edge pixels.
        FillRect({q.x, q.y, q.w - px, px}, tl);
        FillRect({q.x, q.y + px, px, q.h - 2 * px}, tl);
        FillRect({q.x, q.Bottom() - px, q.w, px}, br);
        FillRect({q.Right() - px, q.y, px, q.h - px}, br);
    };
    using namespace Palette;
    if (style == BevelStyle::Etched) {
        ring(r, Shadow, Highlight);
        ring(r.Inset(px), Highlight, Shadow);
        // Returns before the face fill, so what lies inside the groove stays.
        return;
    }
    FillRect(r, face);
    switch (style) {
        case BevelStyle::Raised:
        case BevelStyle::Window:
            ring(r, style == BevelStyle::Window ? Light : Highlight, DarkShadow);
            ring(r.Inset(px), style == BevelStyle::Window ? Highlight : Light, Shadow);
            break;
        case BevelStyle::Pressed:
            ring(r, DarkShadow, Highlight);
            ring(r.Inset(px), Shadow, Light);
            break;
        case BevelStyle::Sunken:
            ring(r, Shadow, Highlight);
            ring(r.Inset(px), DarkShadow, Light);
            break;
        case BevelStyle::ThinRaised:
            ring(r, Highlight, Shadow);
            break;
        case BevelStyle::ThinSunken:
            ring(r, Shadow, Highlight);
            break;
        case BevelStyle::Etched:
            break;
    }
}

}  // namespace platform
