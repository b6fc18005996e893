/*
 * Supplies the drawing that SDL's renderers share: pictures, fonts and text, with a cache for
 * each. DrawText breaks text with Lines, gets a picture of each line from Line and hands it to the
 * derived class's DrawTexture; MakeTexture, also supplied there, turns a decoded or rendered
 * surface into a texture. Wrapped text and line pictures are stamped with the frame that last used
 * them, and ForgetOldText and ReleaseUnused free them by that stamp.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/Png.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

// Text pictures unused for this many frames are freed.
constexpr uint64_t kLineCacheFrames = 600;

// The part of a rendered line with ink, copied: blending the blank rows above and below the letters
// changes no pixel, yet costs as much as the letters. A line without ink keeps one clear pixel.
SurfaceHandle CropToInk(SDL_Surface* surface, int& inkX, int& inkY) {
    inkX = inkY = 0;
    // Surfaces whose pixels can't be read here as plain 32-bit values with alpha are copied whole,
    // with the ink offset left at 0, 0.
    if (surface->format->BytesPerPixel != 4 || !surface->format->Amask || SDL_MUSTLOCK(surface))
        return SurfaceHandle(SDL_DuplicateSurface(surface));
    const Uint32 amask = surface->format->Amask;
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface->pixels) +
                                               size_t(y) * size_t(surface->pitch))[x];
    };
    // The bounds start inside out, so the first inked pixel sets all four, and bottom is still -1
    // when there was none.
    int top = surface->h, bottom = -1, left = surface->w, right = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (pixel(x, y) & amask) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (bottom < 0) top = bottom = left = right = 0;
    inkX = left;
    inkY = top;
    // The view borrows the surface's pixels and pitch. Ink in columns 3 to 7 and rows 5 to 12
    // gives a 5x8 view, with inkX 3 and inkY 5.
    SurfaceHandle view(SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<uint8_t*>(surface->pixels) + size_t(top) * size_t(surface->pitch) + size_t(left) * 4,
        right - left + 1, bottom - top + 1, 32, surface->pitch, surface->format->format));
    // The duplicate owns its pixels, so it outlives the rendered line that the view points into.
    return view ? SurfaceHandle(SDL_DuplicateSurface(view.get())) : nullptr;
}

}  // namespace

SdlRenderer::SdlRenderer() {
    if (!TTF_WasInit()) TTF_Init();
}

SdlRenderer::~SdlRenderer() = default;

// Called from GpuRenderer's destructor, while the derived part of the object still exists.
void SdlRenderer::ForgetTextures() {
    SpriteAtlas::Clear(*this);
    lines_.clear();
    textures_.clear();
}

void SdlRenderer::ForgetOldText() {
    // Sweeps on every 120th frame only. Text last used in frame 100 survives the sweep at 600 (500
    // frames unused) and goes at 720 (620).
    if (frame_ % 120 != 0) return;
    std::erase_if(lines_, [this](auto& kv) { return frame_ - kv.second.lastUsed > kLineCacheFrames; });
    std::erase_if(wraps_, [this](auto& kv) { return frame_ - kv.second.lastUsed > kLineCacheFrames; });
}

std::shared_ptr<Texture> SdlRenderer::LoadTexture(std::string_view resourcePath) {
    std::string key(resourcePath);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    // Decoded as it is read from the stream: the file is never held whole.
    const std::string file = key + ".png";
    std::string why;
    SDL_RWops* rw = Resources::Open(file, why);
    if (!rw) {
        // Without a reason the failure goes unlogged. Nothing is cached, so the next call tries
        // again.
        if (!why.empty()) Log::Error(fmt::format("{} can't be read ({})", file, why));
        return nullptr;
    }
    Png::Picture picture = Png::Read(rw, MaxTextureSize());
    // Closed here on success and fault alike, as Png::Read leaves the stream open.
    SDL_RWclose(rw);
    switch (picture.fault) {
        case Png::Fault::None:
            break;
        case Png::Fault::Broken:
            Log::Error(fmt::format("picture {} is not a whole PNG", key));
            return nullptr;
        case Png::Fault::TooLarge:
            Log::Error(fmt::format("picture {} is {}x{} pixels: the largest picture is {}x{}", key,
                                   picture.width, picture.height, MaxTextureSize(), MaxTextureSize()));
            return nullptr;
        case Png::Fault::NoMemory:
            Log::Error(fmt::format("picture {} ({}x{} pixels) does not fit in memory", key, picture.width,
                                   picture.height));
            return nullptr;
    }
    auto tex = MakeTexture(std::move(picture.surface));
    if (tex) textures_[key] = tex;
    return tex;
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(int width, int height, const uint32_t* rgba) {
    // The const_cast is for SDL's signature: the view is only read from. The conversion below
    // makes a copy, so the caller's pixels needn't outlive the call.
    SurfaceHandle view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(rgba), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!view) return nullptr;
    SurfaceHandle surface(SDL_ConvertSurfaceFormat(view.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return surface ? MakeTexture(std::move(surface)) : nullptr;
}

TTF_Font* SdlRenderer::Font(const TextStyle& style) {
    // A size of 13.6 becomes 14 and 2 becomes 4; sizes that round alike share a font.
    int px = std::max(4, static_cast<int>(std::lround(style.size)));
    auto key = std::make_tuple(style.font, px, style.bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // Font files come through the shipped files' reader like every asset (inside an Android package too).
    // Each size reads its file as FreeType asks (its tables once, a glyph the first time it is drawn)
    // instead of holding the whole file in memory.
    auto open = [px](const std::string& file) -> TTF_Font* {
        std::string why;
        SDL_RWops* rw = Resources::Open("Fonts/" + file + ".ttf", why);
        // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails.
        return rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    };
    std::string file = style.font + (style.bold ? "-Bold" : "");
    TTF_Font* font = open(file);
    // Without a bold file, the regular one is opened and SDL_ttf thickens its letters. The font is
    // still kept under the bold key.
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

// The reference points into kept storage: an unwrapped result lasts until the next unwrapped call,
// a wrapped one until its entry is freed. DrawText may therefore call Line while it walks the
// lines, but not Lines.
const std::vector<std::string>& SdlRenderer::Lines(std::string_view text, const TextStyle& style,
                                                   float maxWidth) {
    TTF_Font* font = Font(style);
    bool wraps = style.wrap && font && maxWidth > 0;
    // Wrapping measures every word with the font: the result is kept while the text is drawn.
    std::string key;
    if (wraps) {
        key.reserve(text.size() + 24);
        // Font returns one pointer for each font, pixel size and weight, so the address stands for
        // all three.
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
    // The <= makes an empty text, or the empty rest after a closing newline, count as a line:
    // "a\n" gives "a" and "".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view para =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!wraps) {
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
                // In a width of 100, if "one two" takes 60 and "one two three" 110, "three" starts
                // a new line. The test for an empty line keeps an overlong first word from leaving
                // a blank line above it.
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
    // Rendered in its colour: software drawing blends an untinted picture several times faster.
    const SDL_Color colour{style.color.r, style.color.g, style.color.b, 255};
    // Font, size, weight, colour, text: built by hand, as this runs for every line of every frame.
    std::string key;
    key.reserve(style.font.size() + text.size() + 16);
    key += style.font;
    key += '|';
    key += std::to_string(std::lround(style.size));
    key += style.bold ? "|1|" : "|0|";
    // Alpha is left out of the key: DrawText applies it as a tint, so fading text reuses one
    // picture.
    key += char(colour.r);
    key += char(colour.g);
    key += char(colour.b);
    key += '|';
    key += text;
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        // SDL_ttf needs a terminated string, which a view doesn't promise.
        std::string s(text);
        SurfaceHandle rendered(TTF_RenderUTF8_Blended(font, s.c_str(), colour));
        if (!rendered) return nullptr;
        LineTexture line;
        // The full size before cropping: DrawText aligns by the width, so blank margins count as
        // they did in the rendered line.
        line.w = rendered->w;
        line.h = rendered->h;
        SurfaceHandle ink = CropToInk(rendered.get(), line.inkX, line.inkY);
        if (!ink) return nullptr;
        if (ink->format->format != SDL_PIXELFORMAT_ARGB8888)
            ink.reset(SDL_ConvertSurfaceFormat(ink.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        line.texture = ink ? MakeTexture(std::move(ink)) : nullptr;
        if (!line.texture) return nullptr;
        it = lines_.emplace(std::move(key), std::move(line)).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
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
    // Two lines of 16 in a box 40 high start 4 below its top; text taller than the box starts
    // above it.
    if (style.valign == VAlign::Middle) y = box.y + (box.h - total) / 2;
    if (style.valign == VAlign::Bottom) y = box.Bottom() - total;
    for (auto& l : lines) {
        if (const LineTexture* line = Line(l, style)) {
            float x = box.x;
            if (style.align == HAlign::Center) x = box.x + (box.w - line->w) / 2;
            if (style.align == HAlign::Right) x = box.Right() - line->w;
            // Whole pixels keep small text crisp.
            const Texture& t = *line->texture;
            // Rounding comes before the ink offset is added, so the cropped picture lands where
            // its ink would in the whole line: x 10.4 with inkX 2 gives 12.
            const Rect at{float(int(std::round(x)) + line->inkX), float(int(std::round(y)) + line->inkY),
                          float(t.width), float(t.height)};
            DrawTexture(t, {0, 0, float(t.width), float(t.height)}, at, {255, 255, 255, style.color.a});
        }
        // An empty line has no picture but still takes up its height.
        y += lineHeight;
    }
}

bool SdlRenderer::SavePng(SDL_Surface* surface, const std::filesystem::path& file) {
    std::string png, why;
    bool ok = surface != nullptr;
    // A null surface means an SDL call failed just before; its message is the reason logged.
    if (!ok) why = SDL_GetError();
    if (ok) ok = Png::Write(surface, png, why);
    // Encoded whole first, then written atomically: a failed write leaves no partial picture.
    if (ok) ok = Files::WriteAtomic(file, png, &why);
    if (!ok) Log::Error(fmt::format("can't write screenshot {}: {}", file.string(), why));
    return ok;
}

SDL_Rect SdlRenderer::ClipPixels(const Rect& c) {
    return {int(std::floor(c.x)), int(std::floor(c.y)), std::max(0, int(std::ceil(c.w))),
            std::max(0, int(std::ceil(c.h)))};
}

void SdlRenderer::ReleaseUnused() {
    // Stricter than ForgetOldText: text goes unless the current frame has used it.
    std::erase_if(lines_, [this](auto& kv) { return kv.second.lastUsed != frame_; });
    // A count of 1 means the map holds the last reference; a texture still held elsewhere stays,
    // so a later load finds the same one.
    std::erase_if(textures_, [](auto& kv) { return kv.second.use_count() == 1; });
    std::erase_if(wraps_, [this](auto& kv) { return kv.second.lastUsed != frame_; });
}

}  // namespace platform
