#pragma once
#include "platform/core/Component.h"

namespace platform {

// An axis-aligned box in world units (y up).
struct Bounds2D {
    Vec2 min, max;
    Vec2 Center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
    Vec2 Size() const { return {max.x - min.x, max.y - min.y}; }
    // Inclusive of the lower edges, exclusive of the upper ones, so neighbouring boxes never share a point.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
};

// A box-shaped 2D hit area on a scene object: `size` world units (before the node's scale), centred at
// the node's world position plus `offset`. On a UI node (one with a layout rectangle) it is that rectangle
// on screen seen through the main camera instead, so a hit area laid over a picture keeps covering it at
// every canvas scale; `size` and `offset` are unused there, and without a camera it covers nothing.
class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{};

    Bounds2D Bounds() const;
    // The world z of the node: smaller is nearer the camera.
    float Depth() const;

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace platform
