/*
 * Turns each drawing call into calls on one SDL renderer. A frame runs from Begin, which drops
 * leftover clips and clears, to End, which presents it and then lets the base class free old text
 * pictures. Clips sit on a stack whose top is what SDL applies. Each texture shares ownership of
 * the SDL renderer, so the renderer outlives the textures made with it.
 */
#include "platform/render/GpuRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

class GpuTexture final : public Texture {
public:
    GpuTexture(RendererHandle owner, SDL_Texture* t) : owner_(std::move(owner)), handle_(t) {
        // Lets callers read the size from the base class without knowing SDL.
        SDL_QueryTexture(t, nullptr, nullptr, &width, &height);
    }
    SDL_Texture* Get() const { return handle_.get(); }

private:
    RendererHandle owner_;  // first in, last out: the texture goes before its renderer
    TextureHandle handle_;
};

}  // namespace

GpuRenderer::GpuRenderer(SDL_Renderer* renderer) : renderer_(MakeRendererHandle(renderer)) {
    // Blending is the resting state; FillRect leaves it for opaque fills and has to restore it.
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

GpuRenderer::~GpuRenderer() {
    // Everything drawn with the renderer goes first: atlases, pictures, text lines.
    ForgetTextures();
}

Vec2 GpuRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {float(w), float(h)};
}

void GpuRenderer::Begin(Color clear) {
    CountFrame();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    if (clear.a == 0) return;
    SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_.get());
}

void GpuRenderer::End() {
    SDL_RenderPresent(renderer_.get());
    ForgetOldText();
}

void GpuRenderer::FillRect(const Rect& r, Color c) {
    if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    SDL_FRect fr{r.x, r.y, r.w, r.h};
    // Opaque fills copy instead of blending.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_.get(), &fr);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

void GpuRenderer::FillTriangles(const Vertex* vertices, int count) {
    std::vector<SDL_Vertex> v(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vertex& s = vertices[i];
        v[i].position = {s.position.x, s.position.y};
        v[i].color = {s.color.r, s.color.g, s.color.b, s.color.a};
        // No texture is bound, so the coordinates are unused.
        v[i].tex_coord = {0, 0};
    }
    SDL_RenderGeometry(renderer_.get(), nullptr, v.data(), count, nullptr, 0);
}

int GpuRenderer::MaxTextureSize() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0) return kDefaultMaxTextureSize;
    // The smaller limit holds for either side; zero or less is no usable limit, and the default
    // stands in.
    int side = std::min(info.max_texture_width, info.max_texture_height);
    return side > 0 ? side : kDefaultMaxTextureSize;
}

std::shared_ptr<Texture> GpuRenderer::MakeTexture(SurfaceHandle surface) {
    // The pixels are copied, so the surface can go when this returns.
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_.get(), surface.get());
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<GpuTexture>(renderer_, t);
}

void GpuRenderer::DrawTexture(const Texture& t, const Rect& src, const Rect& dst, Color tint) {
    // The cast is unchecked: the texture must come from this class's MakeTexture.
    auto& tex = static_cast<const GpuTexture&>(t);
    // The tint stays on the texture between draws, so each draw sets it anew.
    SDL_SetTextureColorMod(tex.Get(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex.Get(), tint.a);
    SDL_Rect s{int(src.x), int(src.y), int(src.w), int(src.h)};
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(renderer_.get(), tex.Get(), &s, &d);
}

void GpuRenderer::PushClip(const Rect& r) {
    // Intersecting with the clip in force keeps a nested clip inside its parent, and PopClip gets
    // the parent back unchanged.
    clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r));
    ApplyClip();
}

void GpuRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void GpuRenderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    SDL_Rect r = ClipPixels(clips_.back());
    SDL_RenderSetClipRect(renderer_.get(), &r);
}

bool GpuRenderer::SaveScreenshot(const std::filesystem::path& file) {
    Vec2 size = OutputSize();
    SurfaceHandle shot(SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_ARGB8888));
    // A failed read drops the surface, so SavePng gets null and logs SDL's error.
    if (shot && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                     shot->pitch) != 0)
        shot.reset();
    return SavePng(shot.get(), file);
}

}  // namespace platform
