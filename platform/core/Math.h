/*
 * Small value types for points, rectangles and 8-bit colours. Their operations return new values
 * and leave the operands as they were, so they can be chained and copied freely.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

// An axis-aligned rectangle; y grows downwards, like screen pixels.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    // The left and top edges belong to the rectangle, the right and bottom ones don't, so a point
    // on the border between two adjoining rectangles falls in just one.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    Rect Intersect(const Rect& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
        // Rectangles that don't meet give a size of 0, never a negative one: spans 0 to 10 and 20
        // to 25 give l = 20, r = 10 and width 0.
        return {l, t, std::max(0.f, r - l), std::max(0.f, b - t)};
    }
    // The smallest rectangle holding both.
    Rect Union(const Rect& o) const {
        float l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(Right(), o.Right()) - l, std::max(Bottom(), o.Bottom()) - t};
    }
    // A negative d grows the rectangle: x 10, w 20 and d -3 give x 7, w 26.
    Rect Inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color, Color) = default;
    Color WithAlpha(float alpha) const {
        // Multiplies the present alpha instead of replacing it: 128 with 0.5 gives 64. The clamp
        // comes before the cast, since converting an out-of-range float is undefined.
        return {r, g, b, static_cast<uint8_t>(std::clamp(a * alpha, 0.f, 255.f))};
    }
    Color Scaled(float k) const {
        auto c = [k](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * k, 0.f, 255.f)); };
        return {c(r), c(g), c(b), a};
    }
    Color Tinted(Color t) const {
        // 255 leaves a channel as it is; 200 tinted by 128 gives 25600 / 255 = 100, rounded down.
        return {static_cast<uint8_t>(r * t.r / 255), static_cast<uint8_t>(g * t.g / 255),
                static_cast<uint8_t>(b * t.b / 255), static_cast<uint8_t>(a * t.a / 255)};
    }
};

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// "#rrggbb" or "#rrggbbaa"; false (and `out` untouched) for anything else.
bool ParseColor(std::string_view text, Color& out);

}  // namespace platform
