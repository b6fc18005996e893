#include "platform/render/SurfaceRenderer.h"

#include <SDL.h>
#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {
namespace {

// A picture in software: a surface blitted by SDL. Each one has a number of its own, so that what is made
// from it (scaled copies) is never taken for another picture's at the same address.
class SurfaceTexture final : public Texture {
public:
    explicit SurfaceTexture(SurfaceHandle s) : surface(std::move(s)), serial(NextSerial()) {
        width = surface->w;
        height = surface->h;
        SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
    }
    SurfaceHandle surface;
    const int64_t serial;
    bool drawnInto = false;  // a kept picture, whose pixels change
    // The opaque cores of the parts drawn from it, by part, and its pixels set to be copied as they are.
    mutable std::map<std::array<int, 4>, SDL_Rect> cores;
    mutable SurfaceHandle copier;

private:
    static int64_t NextSerial() {
        static int64_t next = 0;
        return ++next;
    }
};

// Scaled copies unused for this many frames are freed, and the least recently drawn go first when they
// would take more than this many bytes (a window resized by dragging asks for a backdrop at every size).
constexpr uint64_t kScaledFrames = 600;
constexpr size_t kScaledBytes = 48u << 20;

// The largest band of wholly opaque pixels in the middle of the part `r` of a 32-bit picture with alpha
// (a card less its rounded corners, a tile), in the part's pixels; empty when there is none worth copying
// apart (less than half of the part).
SDL_Rect OpaqueCore(SDL_Surface* s, const SDL_Rect& r) {
    const SDL_Rect none{0, 0, 0, 0};
    if (!s || s->format->BytesPerPixel != 4 || s->format->Amask == 0 || r.w <= 0 || r.h <= 0) return none;
    const uint32_t amask = s->format->Amask;
    // A row's opaque run between its see-through ends; false when see-through pixels lie inside it.
    auto run = [&](int y, int& left, int& right) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(r.y + y) * size_t(s->pitch)) + r.x;
        left = 0;
        while (left < r.w && (row[left] & amask) != amask) ++left;
        right = r.w;
        while (right > left && (row[right - 1] & amask) != amask) --right;
        for (int x = left; x < right; ++x)
            if ((row[x] & amask) != amask) return false;
        return right > left;
    };
    int left, right;
    const int mid = r.h / 2;
    if (!run(mid, left, right)) return none;
    auto fits = [&](int y) {
        int l, rr;
        return run(y, l, rr) && l <= left && rr >= right;
    };
    int top = mid, bottom = mid + 1;
    while (top > 0 && fits(top - 1)) --top;
    while (bottom < r.h && fits(bottom)) ++bottom;
    const SDL_Rect core{left, top, right - left, bottom - top};
    if (2 * int64_t(core.w) * core.h < int64_t(r.w) * r.h) return none;
    return core;
}

// Another surface on the same pixels that copies them as they are, so that neither ever changes its blend
// mode (which makes SDL work its blitter out again).
SurfaceHandle Copier(SDL_Surface* s) {
    SurfaceHandle view(SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch, s->format->format));
    if (view) SDL_SetSurfaceBlendMode(view.get(), SDL_BLENDMODE_NONE);
    return view;
}

}  // namespace

SurfaceRenderer::SurfaceRenderer(SDL_Surface* target) {
    SetTarget(target);
}

SurfaceRenderer::~SurfaceRenderer() {
    SetTarget(nullptr);
}

void SurfaceRenderer::SetTarget(SDL_Surface* target) {
    targets_.clear();
    gradients_.clear();
    screen_ = target;
    direct_ = target && target->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(target);
    if (target) targets_.push_back({target, 0, 0, {}, nullptr});
}

std::shared_ptr<Texture> SurfaceRenderer::MakeTexture(SurfaceHandle surface) {
    if (!surface) return nullptr;
    return std::make_shared<SurfaceTexture>(std::move(surface));
}

Vec2 SurfaceRenderer::OutputSize() const {
    if (!screen_) return {};
    return {float(screen_->w), float(screen_->h)};
}

void SurfaceRenderer::Begin(Color clear) {
    CountFrame();
    if (!screen_) return;
    targets_.resize(1);
    targets_[0].clips.clear();
    if (clear.a == 0) return;
    SDL_SetClipRect(screen_, nullptr);
    SDL_FillRect(screen_, nullptr, SDL_MapRGBA(screen_->format, clear.r, clear.g, clear.b, clear.a));
}

void SurfaceRenderer::End() {
    ForgetOldText();
    if (Frame() % 120 == 0)
        DropScaled([this](const ScaledSprite& c) { return Frame() - c.lastUsed > kScaledFrames; });
}

SDL_Renderer* SurfaceRenderer::Sdl() {
    Target& t = Current();
    if (!t.sdl) {
        t.sdl = MakeRendererHandle(SDL_CreateSoftwareRenderer(t.surface));
        if (!t.sdl) {
            Log::Error(fmt::format("can't draw into the surface: {}", SDL_GetError()));
            return nullptr;
        }
        SDL_SetRenderDrawBlendMode(t.sdl.get(), SDL_BLENDMODE_BLEND);
    }
    SDL_Rect clip = TargetClip();
    SDL_RenderSetClipRect(t.sdl.get(), &clip);
    return t.sdl.get();
}

SDL_Rect SurfaceRenderer::TargetClip() {
    Target& t = Current();
    SDL_Rect bounds{0, 0, t.surface->w, t.surface->h};
    if (t.clips.empty()) return bounds;
    SDL_Rect c = ClipPixels(t.clips.back());
    c.x -= t.x;
    c.y -= t.y;
    SDL_Rect out{0, 0, 0, 0};
    SDL_IntersectRect(&bounds, &c, &out);
    return out;
}

bool SurfaceRenderer::TargetRect(const Rect& r, SDL_Rect& out) {
    const Target& t = Current();
    // Truncated on the screen first, so that a picture's pixels are the screen's, moved.
    SDL_Rect q{int(r.x) - t.x, int(r.y) - t.y, std::max(1, int(r.w)), std::max(1, int(r.h))};
    SDL_Rect clip = TargetClip();
    return SDL_IntersectRect(&q, &clip, &out) == SDL_TRUE;
}

uint32_t* SurfaceRenderer::Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
}

void SurfaceRenderer::FillRect(const Rect& r, Color c) {
    if (targets_.empty() || c.a == 0 || r.w <= 0 || r.h <= 0) return;
    SDL_Surface* s = Current().surface;
    if (c.a == 255) {
        // Opaque fills are written by hand: SDL's own is slow for rectangles narrower than the surface,
        // and most of a desktop's pixels are opaque chrome.
        SDL_Rect q;
        if (!TargetRect(r, q)) return;
        Uint32 px = SDL_MapRGBA(s->format, c.r, c.g, c.b, 255);
        if (!direct_) {
            SDL_SetClipRect(s, nullptr);
            SDL_FillRect(s, &q, px);
            return;
        }
        for (int y = q.y; y < q.y + q.h; ++y) std::fill_n(Row(s, y) + q.x, q.w, px);
        return;
    }
    SDL_Renderer* sdl = Sdl();
    if (!sdl) return;
    const Target& t = Current();
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_FRect fr{r.x - float(t.x), r.y - float(t.y), r.w, r.h};
    SDL_RenderFillRectF(sdl, &fr);
    SDL_RenderFlush(sdl);
}

void SurfaceRenderer::FillTriangles(const Vertex* vertices, int count) {
    if (targets_.empty()) return;
    SDL_Renderer* sdl = Sdl();
    if (!sdl) return;
    const Target& t = Current();
    std::vector<SDL_Vertex> v(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vertex& s = vertices[i];
        v[i].position = {s.position.x - float(t.x), s.position.y - float(t.y)};
        v[i].color = {s.color.r, s.color.g, s.color.b, s.color.a};
        v[i].tex_coord = {0, 0};
    }
    SDL_RenderGeometry(sdl, nullptr, v.data(), count, nullptr, 0);
    SDL_RenderFlush(sdl);
}

void SurfaceRenderer::FillHorizontalGradient(const Rect& r, Color left, Color right) {
    if (!direct_ || left.a != 255 || right.a != 255) {
        Renderer::FillHorizontalGradient(r, left, right);
        return;
    }
    SDL_Rect q;
    if (!TargetRect(r, q)) return;
    SDL_Surface* s = Current().surface;
    // One row of colours, copied down: a pixel's colour depends only on its column within the rectangle,
    // so the whole row is kept.
    int width = std::max(1, int(r.w));
    const std::vector<uint32_t>* row = nullptr;
    for (const GradientRow& g : gradients_)
        if (g.width == width && g.left == left && g.right == right) row = &g.pixels;
    if (!row) {
        constexpr size_t kKeptRamps = 8;
        if (gradients_.size() < kKeptRamps) gradients_.emplace_back();
        GradientRow& g = gradients_[nextGradient_++ % gradients_.size()];
        g = {left, right, width, std::vector<uint32_t>(size_t(width))};
        float w = float(width);
        for (int i = 0; i < width; ++i) {
            float t = std::clamp((i + 0.5f) / w, 0.f, 1.f);
            auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * t)); };
            g.pixels[size_t(i)] = SDL_MapRGBA(s->format, mix(left.r, right.r), mix(left.g, right.g),
                                              mix(left.b, right.b), 255);
        }
        row = &g.pixels;
    }
    auto from = row->begin() + (q.x + Current().x - int(r.x));
    for (int y = q.y; y < q.y + q.h; ++y) std::copy(from, from + q.w, Row(s, y) + q.x);
}

namespace {
// The key of a picture's part drawn at a size: 0 for its scaled copy, else a tint's.
std::array<int64_t, 6> DrawnKey(const Texture& t, const SDL_Rect& src, int w, int h, int64_t variant) {
    return {static_cast<const SurfaceTexture&>(t).serial, int64_t(src.x) << 32 | uint32_t(src.y),
            int64_t(src.w) << 32 | uint32_t(src.h), w, h, variant};
}
}  // namespace

bool SurfaceRenderer::MakeRoom(size_t bytes, bool keepThisFrame) {
    if (bytes > kScaledBytes) return false;
    while (scaledBytes_ + bytes > kScaledBytes) {
        auto oldest = std::min_element(scaled_.begin(), scaled_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        if (oldest == scaled_.end() || (keepThisFrame && oldest->second.lastUsed == Frame())) return false;
        DropScaled([&](const ScaledSprite& c) { return &c == &oldest->second; });
    }
    return true;
}

SurfaceRenderer::ScaledSprite* SurfaceRenderer::Scaled(const Texture& t, const SDL_Rect& src, int w, int h) {
    auto& tex = static_cast<const SurfaceTexture&>(t);
    const std::array<int64_t, 6> key = DrawnKey(t, src, w, h, 0);
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        const size_t bytes = size_t(w) * size_t(h) * 4;
        if (!MakeRoom(bytes, false)) return nullptr;
        SurfaceHandle copy(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!copy) return nullptr;
        // Copied, not blended: the scaled picture keeps the sprite's own alpha.
        SDL_Surface* from = tex.surface.get();
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(from, 255, 255, 255);
        SDL_SetSurfaceAlphaMod(from, 255);
        SDL_Rect s = src;
        SDL_BlitScaled(from, &s, copy.get(), nullptr);
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
        const SDL_Rect core = OpaqueCore(copy.get(), {0, 0, w, h});
        SurfaceHandle copier = core.w > 0 ? Copier(copy.get()) : nullptr;
        it = scaled_.emplace(key, ScaledSprite{std::move(copy), core, std::move(copier), 0}).first;
        scaledBytes_ += bytes;
    }
    it->second.lastUsed = Frame();
    return &it->second;
}

void SurfaceRenderer::DrawTexture(const Texture& t, const Rect& src, const Rect& dst, Color tint) {
    if (targets_.empty() || tint.a == 0) return;
    const Target& target = Current();
    SDL_Rect s{int(src.x), int(src.y), int(src.w), int(src.h)};
    SDL_Rect whole{0, 0, t.width, t.height};
    if (!SDL_IntersectRect(&s, &whole, &s)) return;
    // Whole pixels as SDL's software renderer takes them: truncated.
    SDL_Rect d{int(dst.x) - target.x, int(dst.y) - target.y, int(dst.w), int(dst.h)};
    if (d.w <= 0 || d.h <= 0) return;
    const auto& texture = static_cast<const SurfaceTexture&>(t);
    SDL_Surface* from = texture.surface.get();
    const SDL_Rect* core = nullptr;
    SDL_Surface* copier = nullptr;
    const SDL_Rect asked = s;
    if (d.w != s.w || d.h != s.h) {
        // Scaled once, then copied as it is each frame, however it is clipped.
        if (const ScaledSprite* scaled = Scaled(t, s, d.w, d.h)) {
            from = scaled->surface.get();
            s = {0, 0, d.w, d.h};
            core = &scaled->core;
            copier = scaled->copier.get();
        }
    } else if (!texture.drawnInto) {
        auto it = texture.cores.find({s.x, s.y, s.w, s.h});
        if (it == texture.cores.end()) it = texture.cores.emplace(std::array{s.x, s.y, s.w, s.h}, OpaqueCore(from, s)).first;
        core = &it->second;
        if (core->w > 0 && !texture.copier) texture.copier = Copier(from);
        copier = texture.copier.get();
    }
    SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(from, tint.a);
    SDL_Rect clip = TargetClip();
    SDL_SetClipRect(target.surface, &clip);
    if (s.w != d.w || s.h != d.h) {
        DrawScaledPart(from, s, d, clip);
        return;
    }
    const SDL_Rect none{0, 0, 0, 0};
    if (!core || !copier || core->w <= 0 || core->h <= 0 || tint.a != 255) {
        Blit(from, s, d, none, nullptr, {});
    } else if (tint.r == 255 && tint.g == 255 && tint.b == 255) {
        Blit(from, s, d, *core, copier, {s.x + core->x, s.y + core->y});
    } else {
        SDL_Surface* middle = TintedMiddle(t, asked, d.w, d.h, from, s, *core, tint);
        Blit(from, s, d, middle ? *core : none, middle, {0, 0});
    }
}

SDL_Surface* SurfaceRenderer::TintedMiddle(const Texture& t, const SDL_Rect& src, int w, int h, SDL_Surface* from,
                                           const SDL_Rect& s, const SDL_Rect& core, Color tint) {
    const int64_t variant = int64_t(1) << 32 | int64_t(tint.r) << 16 | int64_t(tint.g) << 8 | tint.b;
    const std::array<int64_t, 6> key = DrawnKey(t, src, w, h, variant);
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        const size_t bytes = size_t(core.w) * size_t(core.h) * 4;
        // The picture being drawn is one of the copies: none drawn this frame goes to make room.
        if (!MakeRoom(bytes, true)) return nullptr;
        SurfaceHandle middle(SDL_CreateRGBSurfaceWithFormat(0, core.w, core.h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!middle) return nullptr;
        // Blended by SDL as the frame would blend it, over opaque pixels: what lay there doesn't show.
        SDL_FillRect(middle.get(), nullptr, SDL_MapRGBA(middle->format, 0, 0, 0, 255));
        SDL_Rect sp{s.x + core.x, s.y + core.y, core.w, core.h};
        SDL_BlitSurface(from, &sp, middle.get(), nullptr);
        SDL_SetSurfaceBlendMode(middle.get(), SDL_BLENDMODE_NONE);
        it = scaled_.emplace(key, ScaledSprite{std::move(middle), {0, 0, core.w, core.h}, nullptr, 0}).first;
        scaledBytes_ += bytes;
    }
    it->second.lastUsed = Frame();
    return it->second.surface.get();
}

void SurfaceRenderer::Blit(SDL_Surface* from, const SDL_Rect& s, const SDL_Rect& d, const SDL_Rect& core,
                           SDL_Surface* middle, SDL_Point middleAt) {
    SDL_Surface* to = Current().surface;
    if (!middle || core.w <= 0 || core.h <= 0) {
        SDL_Rect sp = s, dp = d;
        SDL_BlitSurface(from, &sp, to, &dp);
        return;
    }
    // Blending an opaque pixel gives the pixel (tinted as the tint makes it): the core is copied from
    // what holds it, the band around it blended.
    auto part = [&](SDL_Surface* source, int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) return;
        SDL_Rect sp{s.x + x, s.y + y, w, h}, dp{d.x + x, d.y + y, w, h};
        SDL_BlitSurface(source, &sp, to, &dp);
    };
    SDL_SetClipRect(middle, nullptr);
    SDL_Rect mp{middleAt.x, middleAt.y, core.w, core.h}, md{d.x + core.x, d.y + core.y, core.w, core.h};
    SDL_BlitSurface(middle, &mp, to, &md);
    part(from, 0, 0, s.w, core.y);
    part(from, 0, core.y + core.h, s.w, s.h - core.y - core.h);
    part(from, 0, core.y, core.x, core.h);
    part(from, core.x + core.w, core.y, s.w - core.x - core.w, core.h);
}

void SurfaceRenderer::DrawScaledPart(SDL_Surface* from, const SDL_Rect& s, const SDL_Rect& d, const SDL_Rect& clip) {
    // Too large to keep a copy of: the part the clip shows is scaled on its own, each pixel taken from
    // where the whole copy would take it (SDL's scaled blit would scale the cut part instead).
    SDL_Rect seen;
    if (!SDL_IntersectRect(&d, &clip, &seen) || from->format->BytesPerPixel != 4) return;
    SurfaceHandle part(SDL_CreateRGBSurfaceWithFormat(0, seen.w, seen.h, 32, from->format->format));
    if (!part) return;
    for (int y = 0; y < seen.h; ++y) {
        const int sy = s.y + int(int64_t(seen.y - d.y + y) * s.h / d.h);
        const uint32_t* in = Row(from, sy);
        uint32_t* out = Row(part.get(), y);
        for (int x = 0; x < seen.w; ++x) out[x] = in[s.x + int(int64_t(seen.x - d.x + x) * s.w / d.w)];
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(from, &mode);
    SDL_SetSurfaceBlendMode(part.get(), mode);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetSurfaceColorMod(from, &r, &g, &b);
    SDL_GetSurfaceAlphaMod(from, &a);
    SDL_SetSurfaceColorMod(part.get(), r, g, b);
    SDL_SetSurfaceAlphaMod(part.get(), a);
    SDL_BlitSurface(part.get(), nullptr, Current().surface, &seen);
}

void SurfaceRenderer::PushClip(const Rect& r) {
    if (targets_.empty()) return;
    auto& clips = Current().clips;
    clips.push_back(clips.empty() ? r : clips.back().Intersect(r));
}

void SurfaceRenderer::PopClip() {
    if (targets_.empty()) return;
    auto& clips = Current().clips;
    if (!clips.empty()) clips.pop_back();
}

std::shared_ptr<Texture> SurfaceRenderer::BeginPicture(const Rect& area, std::shared_ptr<Texture> reuse) {
    if (!screen_ || area.w < 1 || area.h < 1) return nullptr;
    const int w = int(area.w), h = int(area.h);
    std::shared_ptr<Texture> picture = std::move(reuse);
    if (!picture || picture->width != w || picture->height != h) {
        // The screen's own format: copying it back is a plain copy, and blending into it gives the
        // screen's colours.
        SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, screen_->format->format));
        if (!s) return nullptr;
        picture = std::make_shared<SurfaceTexture>(std::move(s));
    }
    static_cast<SurfaceTexture&>(*picture).drawnInto = true;
    Target t;
    t.surface = static_cast<SurfaceTexture&>(*picture).surface.get();
    t.x = int(area.x);
    t.y = int(area.y);
    t.clips.push_back(area);
    targets_.push_back(std::move(t));
    return picture;
}

void SurfaceRenderer::EndPicture() {
    if (targets_.size() > 1) targets_.pop_back();
}

void SurfaceRenderer::DrawPicture(const Texture& picture, const Rect& area) {
    if (targets_.empty()) return;
    const Target& target = Current();
    SDL_Surface* from = static_cast<const SurfaceTexture&>(picture).surface.get();
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect d{int(area.x) - target.x, int(area.y) - target.y, picture.width, picture.height};
    SDL_Rect clip = TargetClip();
    SDL_SetClipRect(target.surface, &clip);
    SDL_BlitSurface(from, nullptr, target.surface, &d);
}

bool SurfaceRenderer::SaveScreenshot(const std::filesystem::path& file) {
    SurfaceHandle shot(screen_ ? SDL_ConvertSurfaceFormat(screen_, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    return SavePng(shot.get(), file);
}

bool SurfaceRenderer::ReadPicture(std::vector<uint32_t>& pixels) {
    if (!screen_ || screen_->format->BytesPerPixel != 4) return false;
    const int w = screen_->w, h = screen_->h;
    pixels.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) std::memcpy(&pixels[size_t(y) * size_t(w)], Row(screen_, y), size_t(w) * 4);
    return true;
}

void SurfaceRenderer::WritePicture(const std::vector<uint32_t>& pixels) {
    if (!screen_ || screen_->format->BytesPerPixel != 4) return;
    const int w = screen_->w, h = screen_->h;
    if (pixels.size() != size_t(w) * size_t(h)) return;
    for (int y = 0; y < h; ++y) std::memcpy(Row(screen_, y), &pixels[size_t(y) * size_t(w)], size_t(w) * 4);
}

void SurfaceRenderer::ReleaseUnused() {
    SdlRenderer::ReleaseUnused();
    DropScaled([this](const ScaledSprite& c) { return c.lastUsed != Frame(); });
}

}  // namespace platform
