#pragma once
#include <string>

#include "platform/core/Math.h"

namespace platform {

class Renderer;

// Drawing helpers shared by the charts: a sunken black field, thick lines and ring segments as triangles.
namespace ChartStyle {
inline constexpr Color Field{0, 0, 0, 255};
inline constexpr Color Grid{0, 72, 0, 255};
inline constexpr Color Green{0, 255, 0, 255};
inline constexpr Color Amber{255, 176, 0, 255};
inline constexpr Color Track{0, 56, 0, 255};
// The sunken field; returns the inside, where the chart draws.
Rect Field3D(Renderer& r, const Rect& rect, float px);
// A line segment `width` pixels wide as two triangles, with square joints so polylines have no gaps.
void Segment(Renderer& r, Vec2 a, Vec2 b, float width, Color c);
// An annulus sector from angle a0 to a1 (radians, 0 at the top, clockwise).
void Ring(Renderer& r, Vec2 centre, float inner, float outer, float a0, float a1, Color c);
}  // namespace ChartStyle

}  // namespace platform
