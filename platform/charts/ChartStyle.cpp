/*
 * Turns chart shapes into bevels, rectangles and coloured triangles for the renderer. A chart
 * first draws the field and keeps to the rectangle it returns, then adds segments or ring sectors
 * in pixel coordinates. Nothing is kept between calls, so the order of calls is the order of
 * painting.
 */
#include "platform/charts/ChartStyle.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform::ChartStyle {

Rect Field3D(Renderer& r, const Rect& rect, float px) {
    px = std::max(1.f, std::round(px));
    r.Bevel(rect, BevelStyle::Sunken, Field, px);
    // Whole pixels first, then 2 * px off each side: 100 by 60 at px 1 leaves 96 by 56.
    return Rect{std::round(rect.x), std::round(rect.y), std::round(rect.w), std::round(rect.h)}.Inset(2 * px);
}

void Segment(Renderer& r, Vec2 a, Vec2 b, float width, Color c) {
    float half = std::max(0.5f, width / 2);
    Vec2 d = b - a;
    float len = std::hypot(d.x, d.y);
    // Without this test equal ends would divide by zero; they draw only the squares, a dot.
    if (len > 0.001f) {
        Vec2 n{-d.y / len * half, d.x / len * half};
        Vertex v[6] = {{a + n, c}, {b + n, c}, {b - n, c}, {a + n, c}, {b - n, c}, {a - n, c}};
        r.FillTriangles(v, 6);
    }
    // Joints: a square at each end covers the wedge between neighbouring segments.
    r.FillRect({b.x - half, b.y - half, 2 * half, 2 * half}, c);
    r.FillRect({a.x - half, a.y - half, 2 * half, 2 * half}, c);
}

void Ring(Renderer& r, Vec2 o, float inner, float outer, float a0, float a1, Color c) {
    if (a1 <= a0 || outer <= 0) return;
    // Enough steps that each chord is under about two pixels long.
    int steps = std::max(4, int(std::ceil((a1 - a0) * outer / 2)));
    std::vector<Vertex> v;
    v.reserve(size_t(steps) * 6);
    auto at = [&](float radius, float a) {
        return Vec2{o.x + radius * std::sin(a), o.y - radius * std::cos(a)};
    };
    // Neighbouring steps share their boundary angle, so no gap opens; a full turn at outer 50
    // takes 158 steps.
    for (int i = 0; i < steps; ++i) {
        float t0 = a0 + (a1 - a0) * float(i) / float(steps);
        float t1 = a0 + (a1 - a0) * float(i + 1) / float(steps);
        Vec2 p0 = at(inner, t0), p1 = at(outer, t0), p2 = at(outer, t1), p3 = at(inner, t1);
        v.insert(v.end(), {{p0, c}, {p1, c}, {p2, c}, {p0, c}, {p2, c}, {p3, c}});
    }
    r.FillTriangles(v.data(), int(v.size()));
}

}  // namespace platform::ChartStyle
