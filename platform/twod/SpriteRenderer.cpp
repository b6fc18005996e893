/*
 * Draws one atlas sprite, or a plain box when no sprite is named, as a rectangle centred on the
 * node. The size comes from the size field or, failing that, from the sprite's own pixels, and the
 * node's world scale is applied afterwards. WorldBounds and DrawWorld work out the same rectangle,
 * so what is marked for redrawing matches what is drawn.
 */
#include "platform/twod/SpriteRenderer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/input/WorldTransform.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace platform {

void SpriteRenderer::SetSprite(std::string s) {
    if (s == sprite) return;
    sprite = std::move(s);
    MarkDirty();
}

void SpriteRenderer::SetColor(Color c) {
    if (c == color) return;
    color = c;
    MarkDirty();
}

Vec2 SpriteRenderer::WorldSize() const {
    // Both sides must be above 0 to count; a size with only one side set falls through to the
    // sprite's pixels. A source 64 pixels wide at 100 pixels per unit gives 0.64.
    if (size.x > 0 && size.y > 0) return size;
    Renderer* r = Renderer::Current();
    if (!r || sprite.empty()) return size;
    const Sprite* s = SpriteAtlas::Find(*r, sprite);
    if (!s) return size;
    float ppu = std::max(0.0001f, pixelsPerUnit);
    return {s->source.w / ppu, s->source.h / ppu};
}

bool SpriteRenderer::WorldBounds(Vec2& min, Vec2& max) const {
    const Vec2 wsize = WorldSize();
    if (!(wsize.x > 0 && wsize.y > 0)) return false;
    const Vec3 p = WorldTransform::Position(*GetNode());
    const Vec2 k = WorldTransform::Scale(*GetNode());
    // A negative scale would swap the corners, so its sign is dropped to keep min below max.
    const Vec2 half{std::abs(wsize.x * k.x) / 2, std::abs(wsize.y * k.y) / 2};
    min = {p.x - half.x, p.y - half.y};
    max = {p.x + half.x, p.y + half.y};
    return true;
}

void SpriteRenderer::DrawWorld(const WorldDrawContext& ctx) {
    Color tint = color.WithAlpha(ctx.alpha);
    if (tint.a == 0) return;
    const Sprite* s = sprite.empty() ? nullptr : SpriteAtlas::Find(ctx.renderer, sprite);
    // A named sprite that cannot be found draws nothing; only an empty name gives the box.
    if (!sprite.empty() && (!s || !s->texture)) return;
    Vec2 wsize = size;
    if (!(wsize.x > 0 && wsize.y > 0)) {
        // A box has no pixels to take a size from, so it needs an explicit one.
        if (!s) return;
        float ppu = std::max(0.0001f, pixelsPerUnit);
        wsize = {s->source.w / ppu, s->source.h / ppu};
    }
    Vec3 p = WorldTransform::Position(*GetNode());
    Vec2 k = WorldTransform::Scale(*GetNode());
    Vec2 half{std::abs(wsize.x * k.x) / 2, std::abs(wsize.y * k.y) / 2};
    Rect dst = ctx.ToPixels({p.x - half.x, p.y - half.y}, {p.x + half.x, p.y + half.y});
    if (dst.w <= 0 || dst.h <= 0) return;
    if (dst.Right() < 0 || dst.Bottom() < 0 || dst.x > ctx.screen.x || dst.y > ctx.screen.y) return;
    if (s)
        ctx.renderer.DrawTexture(*s->texture, s->source, dst, tint);
    else
        ctx.renderer.FillRect(dst, tint);
}

template <class V>
void SpriteRenderer::Fields(V& v) {
    v("sprite", sprite);
    v("color", color);
    v("size", size);
    v("pixelsPerUnit", pixelsPerUnit);
    v("sortingOrder", sortingOrder);
    v.FailIf(pixelsPerUnit <= 0, "pixelsPerUnit must be above 0");
}

DEFINE_TEMPLATE_FIELDS(SpriteRenderer);

void SpriteRenderer::Describe(nlohmann::json& out) const {
    out["sprite"] = sprite;
    out["sortingOrder"] = sortingOrder;
}

REGISTER_COMPONENT(SpriteRenderer, SpriteRenderer) {}

}  // namespace platform
