#include "platform/input/BoxCollider2D.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/input/WorldTransform.h"
#include "platform/resources/Template.h"

namespace platform {

Bounds2D BoxCollider2D::Bounds() const {
    Vec3 p = WorldTransform::Position(*GetNode());
    Vec2 k = WorldTransform::Scale(*GetNode());
    Vec2 c{p.x + offset.x * k.x, p.y + offset.y * k.y};
    Vec2 half{std::abs(size.x * k.x) / 2, std::abs(size.y * k.y) / 2};
    return {{c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y}};
}

float BoxCollider2D::Depth() const {
    return WorldTransform::Position(*GetNode()).z;
}

void BoxCollider2D::Read(TemplateReader& r) {
    r.Get("size", size);
    r.Get("offset", offset);
}

void BoxCollider2D::Write(TemplateWriter& w) const {
    w.Set("size", size);
    w.Set("offset", offset);
}

void BoxCollider2D::Describe(nlohmann::json& out) const {
    out["collider"] = {size.x, size.y};
}

REGISTER_COMPONENT(BoxCollider2D, BoxCollider2D) {}

}  // namespace platform
