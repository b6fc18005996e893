#pragma once
#include <string>

#include "platform/twod/WorldDrawable.h"

namespace platform {

// A sprite (or a plain coloured box) on a scene object, centred on the node's world position.
class SpriteRenderer : public WorldDrawable {
public:
    std::string sprite;  // "Atlas/name"; empty: a box of `color`
    Color color{255, 255, 255, 255};
    Vec2 size{};  // world units before the node's scale; (0, 0): the sprite's pixels / pixelsPerUnit
    float pixelsPerUnit = 100;  // sprite pixels per world unit, when `size` is not set

    void SetSprite(std::string s);
    void SetColor(Color c);
    // The size in world units before the node's scale.
    Vec2 WorldSize() const;

    void DrawWorld(const WorldDrawContext& ctx) override;
    bool WorldBounds(Vec2& min, Vec2& max) const override;
    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace platform
