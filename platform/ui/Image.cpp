#include "platform/ui/Image.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Selectable.h"

namespace platform {

void Image::SetSprite(std::string s) {
    if (s == sprite) return;
    sprite = std::move(s);
    MarkDirty();
}

void Image::SetColor(Color c) {
    if (c == color) return;
    color = c;
    MarkDirty();
}

float Image::DrawnOverhang() const {
    // A picture on a button is pushed in with it, a line to the right and down.
    const Node* node = GetNode();
    if (!node || sprite.empty() || !Selectable::Decorated(*node)) return 0;
    return std::max(1.f, std::round(node->UnitScale()));
}

void Image::SetNativeSize() {
    Renderer* r = Renderer::Current();
    if (!r || sprite.empty()) return;
    if (const Sprite* s = SpriteAtlas::Find(*r, sprite)) {
        float k = std::max(0.0001f, pixelsPerUnit);
        GetNode()->SetSizeDelta({s->source.w / k, s->source.h / k});
    }
}

template <class V>
void Image::Fields(V& v) {
    v("sprite", sprite);
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("preserveAspect", preserveAspect);
    v("sliced", sliced);
    v("pixelsPerUnit", pixelsPerUnit);
    v("pixelArt", pixelArt);
    // Read as a wish for the first layout; written back as that wish.
    bool nativeSize = nativeSizeOnStart_;
    v("nativeSize", nativeSize);
    if (nativeSize) nativeSizeOnStart_ = true;
}

DEFINE_TEMPLATE_FIELDS(Image);

void Image::Start() {
    if (nativeSizeOnStart_) SetNativeSize();
}

void Image::Describe(nlohmann::json& out) const {
    out["sprite"] = sprite;
}

void Image::Draw(DrawContext& ctx) {
    Color tint = color;
    Rect dst = ctx.rect;
    // A picture on a button or toggle shows its state: greyed while disabled, darker or pushed in while
    // pressed.
    if (const Selectable* owner = sprite.empty() ? nullptr : Selectable::Decorated(ctx.node)) {
        tint = tint.Tinted(owner->StateTint());
        float d = owner->PressOffset(ctx.unitScale);
        dst.x += d;
        dst.y += d;
    }
    tint = tint.WithAlpha(ctx.alpha);
    if (tint.a == 0) return;
    if (sprite.empty()) {
        ctx.renderer.FillRect(dst, tint);
        return;
    }
    const Sprite* s = SpriteAtlas::Find(ctx.renderer, sprite);
    if (!s || !s->texture) return;
    if (pixelArt) {
        // Whole multiples keep the pixels square; where the nearest one would spill out of the node (a
        // screen scaled below the reference), the picture shrinks to fit instead.
        float k = std::max(1.f, std::round(ctx.unitScale / std::max(0.0001f, pixelsPerUnit)));
        if (s->source.w > 0 && s->source.h > 0 && dst.w > 0 && dst.h > 0)
            k = std::min(k, std::min(dst.w / s->source.w, dst.h / s->source.h));
        float w = s->source.w * k, h = s->source.h * k;
        Rect at{std::round(dst.x + (dst.w - w) / 2), std::round(dst.y + (dst.h - h) / 2), w, h};
        ctx.renderer.DrawTexture(*s->texture, s->source, at, tint);
        return;
    }
    if (preserveAspect && s->source.w > 0 && s->source.h > 0) {
        float k = std::min(dst.w / s->source.w, dst.h / s->source.h);
        float w = s->source.w * k, h = s->source.h * k;
        dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
    }
    bool hasBorder = s->border[0] + s->border[1] + s->border[2] + s->border[3] > 0;
    if (!sliced || !hasBorder) {
        ctx.renderer.DrawTexture(*s->texture, s->source, dst, tint);
        return;
    }
    // Nine slices: corners keep their size, edges and centre stretch.
    float k = ctx.unitScale / std::max(0.0001f, pixelsPerUnit);
    const Rect& src = s->source;
    float sl = s->border[0], st = s->border[1], sr = s->border[2], sb = s->border[3];
    float dl = sl * k, dt = st * k, dr = sr * k, db = sb * k;
    float sx[4] = {src.x, src.x + sl, src.Right() - sr, src.Right()};
    float sy[4] = {src.y, src.y + st, src.Bottom() - sb, src.Bottom()};
    float dx[4] = {dst.x, dst.x + dl, dst.Right() - dr, dst.Right()};
    float dy[4] = {dst.y, dst.y + dt, dst.Bottom() - db, dst.Bottom()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect a{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            Rect b{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0) ctx.renderer.DrawTexture(*s->texture, a, b, tint);
        }
}

REGISTER_COMPONENT(Image, Image) {}

}  // namespace platform
