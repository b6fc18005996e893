/*
 * Computes a node's hit box in world units, and its depth for ordering hits. A node with a layout
 * takes its box from its screen rectangle through the main camera; any other node builds it from
 * its world transform, `size` and `offset`. The box is worked out afresh on each call, so it
 * follows the camera and the node.
 */
#include "platform/input/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/input/Camera.h"
#include "platform/input/WorldTransform.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace platform {

Bounds2D BoxCollider2D::Bounds() const {
    if (GetNode()->HasLayout()) {
        // On a UI node the box is the node's rectangle on screen, as the main camera sees it; it follows the
        // canvas's scale like the pictures it covers.
        Camera* cam = Camera::Main();
        Runtime* runtime = Runtime::TryGet();
        // Both corners come out equal here, and Contains() excludes the upper edges, so this box
        // holds no point.
        if (!cam || !runtime) return {};
        Vec2 screen = runtime->ScreenSize();
        const Rect& r = GetNode()->ScreenRect();
        // Pixel y grows downwards, so the rectangle's lower edge is y + h.
        Vec2 a = cam->ScreenToWorld(Camera::PixelToScreen({r.x, r.y + r.h}, screen), screen);
        Vec2 b = cam->ScreenToWorld(Camera::PixelToScreen({r.x + r.w, r.y}, screen), screen);
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    Vec3 p = WorldTransform::Position(*GetNode());
    Vec2 k = WorldTransform::Scale(*GetNode());
    Vec2 c{p.x + offset.x * k.x, p.y + offset.y * k.y};
    // A negative scale would swap min and max, hence the absolute value. With size.x 2, offset.x 1
    // and scale -3, the centre moves by -3 and the half width is 3.
    Vec2 half{std::abs(size.x * k.x) / 2, std::abs(size.y * k.y) / 2};
    return {{c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y}};
}

float BoxCollider2D::Depth() const {
    return WorldTransform::Position(*GetNode()).z;
}

template <class V>
void BoxCollider2D::Fields(V& v) {
    v("size", size);
    v("offset", offset);
}

DEFINE_TEMPLATE_FIELDS(BoxCollider2D);

void BoxCollider2D::Describe(nlohmann::json& out) const {
    out["collider"] = {size.x, size.y};
    // Where it takes presses on screen, in pixels.
    if (const Camera* cam = Camera::Main()) {
        Bounds2D b = Bounds();
        Vec2 a = cam->WorldToScreen(b.min), c = cam->WorldToScreen(b.max);
        out["colliderScreen"] = {std::lround(std::min(a.x, c.x)), std::lround(std::min(a.y, c.y)),
                                 std::lround(std::abs(c.x - a.x)), std::lround(std::abs(c.y - a.y))};
    }
}

REGISTER_COMPONENT(BoxCollider2D, BoxCollider2D) {}

}  // namespace platform
