#include "platform/render/SdlRenderer.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

// Index of this file:
// [SECTION] Construction, targets and frames
// [SECTION] Rectangles, gradients and triangles
// [SECTION] Textures
// [SECTION] Text
// [SECTION] Clipping
// [SECTION] Pictures and screenshots
// [SECTION] Cache upkeep

namespace platform {

class SdlTexture final : public Texture {
public:
    SdlTexture(RendererHandle owner, SDL_Texture* t) : owner_(std::move(owner)), handle_(t) {
        static uint64_t made = 0;
        serial = ++made;
        SDL_QueryTexture(t, nullptr, nullptr, &width, &height);
    }
    SDL_Texture* Get() const { return handle_.get(); }
    uint64_t serial = 0;  // never reused, unlike the address of a freed texture

private:
    RendererHandle owner_;  // first in, last out: the texture goes before its renderer
    TextureHandle handle_;
};

namespace {

SDL_FRect ToSdl(const Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

// Text textures unused for this many frames are freed.
constexpr uint64_t kLineCacheFrames = 600;
// Scaled copies of pictures kept at most (bytes), and the largest one made (pixels).
constexpr size_t kScaledCopyBytes = 48u << 20;
constexpr int64_t kLargestScaledCopy = 4096 * 4096;

}  // namespace

// [SECTION] Construction, targets and frames

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(MakeRendererHandle(renderer)) {
    if (!TTF_WasInit()) TTF_Init();
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

SdlRenderer::SdlRenderer(SDL_Surface* target) {
    if (!TTF_WasInit()) TTF_Init();
    SetTarget(target);
}

SdlRenderer::SdlRenderer(int width, int height) {
    if (!TTF_WasInit()) TTF_Init();
    ResizeOffscreen(width, height);
}

SdlRenderer::~SdlRenderer() {
    DropTarget();
}

void SdlRenderer::DropTarget() {
    // Everything drawn with the old renderer goes first: atlases, pictures, text lines.
    SpriteAtlas::Clear(*this);
    lines_.clear();
    scaled_.clear();
    scaledBytes_ = 0;
    textures_.clear();
    gradients_.clear();
    wraps_.clear();
    renderer_.reset();
    surface_ = nullptr;
    direct_ = false;
}

void SdlRenderer::SetTarget(SDL_Surface* target) {
    DropTarget();
    if (!target) return;
    renderer_ = MakeRendererHandle(SDL_CreateSoftwareRenderer(target));
    if (!renderer_) {
        Log::Error(fmt::format("can't draw into the surface: {}", SDL_GetError()));
        return;
    }
    surface_ = target;
    direct_ = target->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(target);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

void SdlRenderer::ResizeOffscreen(int width, int height) {
    DropTarget();
    offscreen_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SetTarget(offscreen_.get());
}

Vec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {float(w), float(h)};
}

void SdlRenderer::Begin(Color clear) {
    ++frame_;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    if (clear.a == 0) return;
    SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_.get());
}

void SdlRenderer::End() {
    if (!renderer_) return;
    if (!surface_)
        SDL_RenderPresent(renderer_.get());
    else
        SDL_RenderFlush(renderer_.get());
    // Forget text that has not been drawn for a while.
    if (frame_ % 120 == 0) {
        for (auto it = lines_.begin(); it != lines_.end();) {
            if (frame_ - it->second.lastUsed > kLineCacheFrames) {
                it = lines_.erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(wraps_, [this](auto& kv) { return frame_ - kv.second.lastUsed > kLineCacheFrames; });
        DropScaledCopies([this](const ScaledCopy& c) { return frame_ - c.lastUsed > kLineCacheFrames; });
    }
}

// [SECTION] Rectangles, gradients and triangles

void SdlRenderer::FillRect(const Rect& r, Color c) {
    if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
    if (direct_ && c.a == 255) {
        // Offscreen, opaque fills go straight into the surface: SDL's own fill is slow for rectangles
        // narrower than the surface, and most of a desktop's pixels are opaque chrome.
        SDL_Rect q;
        if (!OffscreenRect(r, q)) return;
        Uint32 px = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, 255);
        for (int y = q.y; y < q.y + q.h; ++y) std::fill_n(Row(y) + q.x, q.w, px);
        return;
    }
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    SDL_FRect fr = ToSdl(r);
    // Opaque fills copy instead of blending.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_.get(), &fr);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::OffscreenRect(const Rect& r, SDL_Rect& out) {
    // Drawing queued with SDL comes first, so that the order of the picture stays as drawn.
    SDL_RenderFlush(renderer_.get());
    // Whole pixels as SDL's software renderer takes them: truncated, at least one pixel.
    SDL_Rect q{int(r.x), int(r.y), std::max(1, int(r.w)), std::max(1, int(r.h))};
    SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    if (!clips_.empty()) {
        SDL_Rect c = ClipPixels(clips_.back());
        if (!SDL_IntersectRect(&bounds, &c, &bounds)) return false;
    }
    return SDL_IntersectRect(&q, &bounds, &out) == SDL_TRUE;
}

uint32_t* SdlRenderer::Row(int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                       size_t(y) * size_t(surface_->pitch));
}

void SdlRenderer::FillHorizontalGradient(const Rect& r, Color left, Color right) {
    if (!direct_ || left.a != 255 || right.a != 255) {
        Renderer::FillHorizontalGradient(r, left, right);
        return;
    }
    SDL_Rect q;
    if (!OffscreenRect(r, q)) return;
    // One row of colours, copied down: the same ramp as the triangles draw, without rasterizing them.
    // A pixel's colour depends only on its column within the rectangle, so the whole row is kept.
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
            g.pixels[size_t(i)] = SDL_MapRGBA(surface_->format, mix(left.r, right.r), mix(left.g, right.g),
                                              mix(left.b, right.b), 255);
        }
        row = &g.pixels;
    }
    auto from = row->begin() + (q.x - int(r.x));
    for (int y = q.y; y < q.y + q.h; ++y) std::copy(from, from + q.w, Row(y) + q.x);
}

void SdlRenderer::FillTriangles(const Vertex* vertices, int count) {
    std::vector<SDL_Vertex> v(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vertex& s = vertices[i];
        v[i].position = {s.position.x, s.position.y};
        v[i].color = {s.color.r, s.color.g, s.color.b, s.color.a};
        v[i].tex_coord = {0, 0};
    }
    SDL_RenderGeometry(renderer_.get(), nullptr, v.data(), count, nullptr, 0);
}

// [SECTION] Textures

std::shared_ptr<Texture> SdlRenderer::LoadTexture(std::string_view resourcePath) {
    std::string key(resourcePath);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    auto bytes = Resources::ReadPacked(key + ".png");
    if (!bytes) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!surface) {
        Log::Error(fmt::format("picture {} is not a PNG", key));
        return nullptr;
    }
    if (surface->w > MaxTextureSize() || surface->h > MaxTextureSize()) {
        Log::Error(fmt::format("picture {} is {}x{} pixels: the largest picture is {}x{}", key, surface->w,
                               surface->h, MaxTextureSize(), MaxTextureSize()));
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_.get(), surface);
    SDL_FreeSurface(surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    auto tex = std::make_shared<SdlTexture>(renderer_, t);
    textures_[key] = tex;
    return tex;
}

int SdlRenderer::MaxTextureSize() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0) return kDefaultMaxTextureSize;
    int side = std::min(info.max_texture_width, info.max_texture_height);
    // The software renderer states no limit.
    return side > 0 ? side : kDefaultMaxTextureSize;
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(int width, int height, const uint32_t* rgba) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(renderer_, t);
}

void SdlRenderer::DrawTexture(const Texture& t, const Rect& src, const Rect& dst, Color tint) {
    auto& tex = static_cast<const SdlTexture&>(t);
    SDL_Texture* from = tex.Get();
    SDL_Rect s{int(src.x), int(src.y), int(src.w), int(src.h)};
    // Software drawing takes a scaled picture from a copy at its size (below), which a clip cannot shift.
    if (!surface_ && DrawCutMultiple(tex.Get(), s, dst)) return;
    SDL_FRect d = ToSdl(dst);
    const SDL_Rect* part = &s;
    if (surface_) {
        // SDL's software renderer scales a picture that the clip cuts from the cut part, a pixel or so
        // off from where the whole picture puts it, so a redrawn rectangle across a picture would not
        // match the picture around it. A scaled picture is drawn from a copy made at its size instead, one
        // to one, and clipping that only leaves pixels out.
        const int w = int(dst.w), h = int(dst.h);  // whole pixels, as the software renderer takes them
        if ((w != s.w || h != s.h) && w > 0 && h > 0 && int64_t(w) * h <= kLargestScaledCopy) {
            if (SDL_Texture* scaled = Scaled(tex, s, w, h)) {
                from = scaled;
                part = nullptr;
                d.w = float(w);
                d.h = float(h);
            }
        }
    }
    SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(from, tint.a);
    SDL_RenderCopyF(renderer_.get(), from, part, &d);
}

SDL_Texture* SdlRenderer::Scaled(const SdlTexture& tex, const SDL_Rect& s, int w, int h) {
    const ScaledKey key{tex.serial, s.x, s.y, s.w, s.h, w, h};
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    TextureHandle copy(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!copy) return nullptr;
    SDL_RenderFlush(renderer_.get());
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex.Get(), &mode);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetRenderDrawColor(renderer_.get(), &r, &g, &b, &a);
    bool ok = SDL_SetRenderTarget(renderer_.get(), copy.get()) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
        SDL_RenderClear(renderer_.get());
        SDL_SetTextureBlendMode(tex.Get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex.Get(), 255, 255, 255);
        SDL_SetTextureAlphaMod(tex.Get(), 255);
        ok = SDL_RenderCopy(renderer_.get(), tex.Get(), &s, nullptr) == 0;
        SDL_SetTextureBlendMode(tex.Get(), mode);
        SDL_SetRenderTarget(renderer_.get(), nullptr);
    }
    SDL_SetRenderDrawColor(renderer_.get(), r, g, b, a);
    ApplyClip();
    if (!ok) return nullptr;
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    const size_t bytes = size_t(w) * size_t(h) * 4;
    // The least recently drawn go first when the copies would take too much memory.
    while (!scaled_.empty() && scaledBytes_ + bytes > kScaledCopyBytes) {
        auto oldest = std::min_element(scaled_.begin(), scaled_.end(), [](const auto& x, const auto& y) {
            return x.second.lastUsed < y.second.lastUsed;
        });
        scaledBytes_ -= oldest->second.bytes;
        scaled_.erase(oldest);
    }
    scaledBytes_ += bytes;
    ScaledCopy& c = scaled_[key];
    c = {std::move(copy), frame_, bytes};
    return c.texture.get();
}

namespace {
struct Piece {
    int src, srcLength, dst, dstLength;
};

// One axis of a copy that shows each source pixel k times from d0 on, seen between v0 and v1: a piece for
// a source pixel the view cuts at either end, and one for the whole ones between.
std::vector<Piece> CutPieces(int d0, int k, int s0, int v0, int v1) {
    std::vector<Piece> out;
    int i0 = (v0 - d0) / k, i1 = (v1 - 1 - d0) / k;
    if (i0 == i1) return {{s0 + i0, 1, v0, v1 - v0}};
    if (int cut = (v0 - d0) % k; cut > 0) out.push_back({s0 + i0++, 1, v0, k - cut});
    Piece tail{};
    bool hasTail = false;
    if (int cut = (v1 - d0) % k; cut > 0) {
        tail = {s0 + i1, 1, d0 + i1 * k, cut};
        hasTail = true;
        --i1;
    }
    if (i0 <= i1) out.push_back({s0 + i0, i1 - i0 + 1, d0 + i0 * k, (i1 - i0 + 1) * k});
    if (hasTail) out.push_back(tail);
    return out;
}
}  // namespace

// SDL's scaled copy, clipped through the middle of a source pixel, leaves that pixel out and shifts the
// rest by a pixel, so a picture drawn again under a clip (a part of the screen redrawn) would not match
// the picture drawn whole. A copy at whole multiples that the clip cuts is drawn instead in pieces that
// each begin and end on the clip or between source pixels.
bool SdlRenderer::DrawCutMultiple(SDL_Texture* texture, const SDL_Rect& s, const Rect& dst) {
    if (clips_.empty() || s.w <= 0 || s.h <= 0) return false;
    SDL_Rect d{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    if (float(d.x) != dst.x || float(d.y) != dst.y || float(d.w) != dst.w || float(d.h) != dst.h) return false;
    if (d.w % s.w != 0 || d.h % s.h != 0 || (d.w == s.w && d.h == s.h)) return false;
    SDL_Rect clip = ClipPixels(clips_.back()), seen;
    if (!SDL_IntersectRect(&d, &clip, &seen)) return true;
    if (SDL_RectEquals(&seen, &d)) return false;
    auto xs = CutPieces(d.x, d.w / s.w, s.x, seen.x, seen.x + seen.w);
    auto ys = CutPieces(d.y, d.h / s.h, s.y, seen.y, seen.y + seen.h);
    for (const Piece& y : ys)
        for (const Piece& x : xs) {
            SDL_Rect from{x.src, y.src, x.srcLength, y.srcLength}, to{x.dst, y.dst, x.dstLength, y.dstLength};
            SDL_RenderCopy(renderer_.get(), texture, &from, &to);
        }
    return true;
}

// [SECTION] Text

TTF_Font* SdlRenderer::Font(const TextStyle& style) {
    int px = std::max(4, static_cast<int>(std::lround(style.size)));
    auto key = std::make_tuple(style.font, px, style.bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // Font files come through the shipped files' reader like every asset (inside an Android package too).
    auto open = [this, px](const std::string& file) -> TTF_Font* {
        auto it = fontFiles_.find(file);
        if (it == fontFiles_.end())
            it = fontFiles_.emplace(file, Resources::ReadPacked("Fonts/" + file + ".ttf").value_or("")).first;
        if (it->second.empty()) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(it->second.data(), int(it->second.size()));
        return rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    };
    std::string file = style.font + (style.bold ? "-Bold" : "");
    TTF_Font* font = open(file);
    if (!font && style.bold) {
        file = style.font;
        font = open(file);
        if (font) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    if (!font) {
        Log::Error(fmt::format("can't open font {}", Resources::FullPath("Fonts/" + file + ".ttf").string()));
        return nullptr;
    }
    // Full hinting snaps stems to whole pixels: small interface text stays crisp.
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    fonts_[key] = FontHandle(font);
    return font;
}

const std::vector<std::string>& SdlRenderer::Lines(std::string_view text, const TextStyle& style,
                                                   float maxWidth) {
    TTF_Font* font = Font(style);
    bool wraps = style.wrap && font && maxWidth > 0;
    // Wrapping measures every word with the font: the result is kept while the text is drawn.
    std::string key;
    if (wraps) {
        key.reserve(text.size() + 24);
        key += std::to_string(reinterpret_cast<uintptr_t>(font));
        key += '|';
        key.append(reinterpret_cast<const char*>(&maxWidth), sizeof maxWidth);  // exactly this width
        key += '|';
        key += text;
        if (auto it = wraps_.find(key); it != wraps_.end()) {
            it->second.lastUsed = frame_;
            return it->second.lines;
        }
    }
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view para =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!style.wrap || !font || maxWidth <= 0) {
            out.emplace_back(para);
        } else {
            // Greedy word wrap; a word longer than the line is put on a line of its own.
            std::string line;
            size_t i = 0;
            while (i <= para.size()) {
                size_t space = para.find(' ', i);
                std::string_view word =
                    para.substr(i, space == std::string_view::npos ? std::string_view::npos : space - i);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                int w = 0;
                TTF_SizeUTF8(font, candidate.c_str(), &w, nullptr);
                if (w > maxWidth && !line.empty()) {
                    out.push_back(line);
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                if (space == std::string_view::npos) break;
                i = space + 1;
            }
            out.push_back(line);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (!wraps) {
        unwrapped_ = std::move(out);
        return unwrapped_;
    }
    WrappedText& kept = wraps_[std::move(key)];
    kept.lines = std::move(out);
    kept.lastUsed = frame_;
    return kept.lines;
}

const SdlRenderer::LineTexture* SdlRenderer::Line(std::string_view text, const TextStyle& style) {
    TTF_Font* font = Font(style);
    if (!font || text.empty()) return nullptr;
    // On a window, rendered white and tinted when drawn, so one texture serves every colour. Offscreen,
    // rendered in its colour: the software renderer blends an untinted picture several times faster.
    SDL_Color colour{255, 255, 255, 255};
    if (surface_) colour = {style.color.r, style.color.g, style.color.b, 255};
    // Font, size, weight, colour, text: built by hand, as this runs for every line of every frame.
    std::string key;
    key.reserve(style.font.size() + text.size() + 16);
    key += style.font;
    key += '|';
    key += std::to_string(std::lround(style.size));
    key += style.bold ? "|1|" : "|0|";
    key += char(colour.r);
    key += char(colour.g);
    key += char(colour.b);
    key += '|';
    key += text;
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        std::string s(text);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s.c_str(), colour);
        if (!surface) return nullptr;
        LineTexture line;
        line.w = line.inkW = surface->w;
        line.h = line.inkH = surface->h;
        // Offscreen, only the part with ink is kept: blending the blank rows above and below the letters
        // changes no pixel, yet costs as much as the letters.
        SDL_Surface* ink = surface_ ? CropToInk(surface, line) : nullptr;
        line.texture.reset(SDL_CreateTextureFromSurface(renderer_.get(), ink ? ink : surface));
        if (ink) SDL_FreeSurface(ink);
        SDL_FreeSurface(surface);
        if (!line.texture) return nullptr;
        SDL_SetTextureBlendMode(line.texture.get(), SDL_BLENDMODE_BLEND);
        it = lines_.emplace(std::move(key), std::move(line)).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

SDL_Surface* SdlRenderer::CropToInk(SDL_Surface* surface, LineTexture& line) {
    if (surface->format->BytesPerPixel != 4 || !surface->format->Amask || SDL_MUSTLOCK(surface))
        return nullptr;
    const Uint32 amask = surface->format->Amask;
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface->pixels) +
                                               size_t(y) * size_t(surface->pitch))[x];
    };
    int top = surface->h, bottom = -1, left = surface->w, right = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (pixel(x, y) & amask) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (bottom < 0) top = bottom = left = right = 0;  // no ink at all: one clear pixel
    if (top == 0 && left == 0 && bottom == surface->h - 1 && right == surface->w - 1) return nullptr;
    line.inkX = left;
    line.inkY = top;
    line.inkW = right - left + 1;
    line.inkH = bottom - top + 1;
    return SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<uint8_t*>(surface->pixels) + size_t(top) * size_t(surface->pitch) + size_t(left) * 4,
        line.inkW, line.inkH, 32, surface->pitch, surface->format->format);
}

Vec2 SdlRenderer::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    TTF_Font* font = Font(style);
    if (!font) return {};
    const auto& lines = Lines(text, style, maxWidth);
    float lineHeight = TTF_FontLineSkip(font) * style.lineSpacing;
    float w = 0;
    for (auto& l : lines) {
        int lw = 0;
        if (!l.empty()) TTF_SizeUTF8(font, l.c_str(), &lw, nullptr);
        w = std::max(w, float(lw));
    }
    return {w, lineHeight * lines.size()};
}

void SdlRenderer::DrawText(std::string_view text, const Rect& box, const TextStyle& style) {
    TTF_Font* font = Font(style);
    if (!font || text.empty() || style.color.a == 0) return;
    const auto& lines = Lines(text, style, box.w);
    float lineHeight = std::round(TTF_FontLineSkip(font) * style.lineSpacing);
    float total = lineHeight * lines.size();
    float y = box.y;
    if (style.valign == VAlign::Middle) y = box.y + (box.h - total) / 2;
    if (style.valign == VAlign::Bottom) y = box.Bottom() - total;
    for (auto& l : lines) {
        if (const LineTexture* line = Line(l, style)) {
            float x = box.x;
            if (style.align == HAlign::Center) x = box.x + (box.w - line->w) / 2;
            if (style.align == HAlign::Right) x = box.Right() - line->w;
            // Whole pixels keep small text crisp.
            SDL_Rect d{int(std::round(x)) + line->inkX, int(std::round(y)) + line->inkY, line->inkW,
                       line->inkH};
            if (surface_)
                SDL_SetTextureColorMod(line->texture.get(), 255, 255, 255);
            else
                SDL_SetTextureColorMod(line->texture.get(), style.color.r, style.color.g, style.color.b);
            SDL_SetTextureAlphaMod(line->texture.get(), style.color.a);
            SDL_RenderCopy(renderer_.get(), line->texture.get(), nullptr, &d);
        }
        y += lineHeight;
    }
}

// [SECTION] Clipping

void SdlRenderer::PushClip(const Rect& r) {
    Rect clip = clips_.empty() ? r : clips_.back().Intersect(r);
    clips_.push_back(clip);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    SDL_Rect r = ClipPixels(clips_.back());
    SDL_RenderSetClipRect(renderer_.get(), &r);
}

SDL_Rect SdlRenderer::ClipPixels(const Rect& c) {
    return {int(std::floor(c.x)), int(std::floor(c.y)), std::max(0, int(std::ceil(c.w))),
            std::max(0, int(std::ceil(c.h)))};
}

// [SECTION] Pictures and screenshots

namespace {
// An SDL stream that collects what is written into a string, so a picture is encoded whole in memory.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto size = Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return size;
        if (whence == RW_SEEK_SET && offset == size) return size;
        return SDL_SetError("the stream only appends");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}
}  // namespace

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    Vec2 size = OutputSize();
    int w = int(size.x), h = int(size.y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    std::string png;
    std::string why;
    bool ok = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) why = SDL_GetError();
    if (ok) {
        SDL_RWops* rw = StringWriter(png);
        ok = rw && IMG_SavePNG_RW(shot, rw, 1) == 0 && !png.empty();
        if (!ok) why = SDL_GetError();
    }
    SDL_FreeSurface(shot);
    // Encoded whole first, then written atomically: a failed write leaves no partial picture.
    if (ok) ok = Files::WriteAtomic(file, png, &why);
    if (!ok) Log::Error(fmt::format("can't write screenshot {}: {}", file.string(), why));
    return ok;
}

bool SdlRenderer::ReadPicture(std::vector<uint32_t>& pixels) {
    if (!surface_ || surface_->format->BytesPerPixel != 4) return false;
    if (renderer_) SDL_RenderFlush(renderer_.get());
    const int w = surface_->w, h = surface_->h;
    pixels.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(w)],
                    static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch, size_t(w) * 4);
    return true;
}

void SdlRenderer::WritePicture(const std::vector<uint32_t>& pixels) {
    if (!surface_ || surface_->format->BytesPerPixel != 4) return;
    if (renderer_) SDL_RenderFlush(renderer_.get());
    const int w = surface_->w, h = surface_->h;
    if (pixels.size() != size_t(w) * size_t(h)) return;
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    &pixels[size_t(y) * size_t(w)], size_t(w) * 4);
}

// [SECTION] Cache upkeep

void SdlRenderer::ReleaseUnused() {
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (it->second.lastUsed != frame_) {
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(textures_, [](auto& kv) { return kv.second.use_count() == 1; });
    std::erase_if(wraps_, [this](auto& kv) { return kv.second.lastUsed != frame_; });
    DropScaledCopies([this](const ScaledCopy& c) { return c.lastUsed != frame_; });
}

}  // namespace platform
