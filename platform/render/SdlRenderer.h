#pragma once
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SdlHandles.h"

struct SDL_Rect;

namespace platform {

class SdlTexture;

// The renderer on SDL: a window's renderer, or a software renderer drawing onto a surface (a window's
// framebuffer, or offscreen when headless). It owns everything it makes: textures, text lines, fonts and
// the sprite atlases loaded with it.
class SdlRenderer final : public Renderer {
public:
    // Takes over a renderer made for a window (not the window).
    explicit SdlRenderer(SDL_Renderer* renderer);
    // Draws into a surface that someone else owns (a window's framebuffer).
    explicit SdlRenderer(SDL_Surface* target);
    // Draws offscreen onto a surface of this size.
    SdlRenderer(int width, int height);
    ~SdlRenderer() override;

    Vec2 OutputSize() const override;
    void Begin(Color clear) override;
    void End() override;
    bool KeepsPicture() const override { return surface_ != nullptr; }
    void FillRect(const Rect& r, Color c) override;
    void FillTriangles(const Vertex* vertices, int count) override;
    void FillHorizontalGradient(const Rect& r, Color left, Color right) override;
    std::shared_ptr<Texture> LoadTexture(std::string_view resourcePath) override;
    std::shared_ptr<Texture> CreateTexture(int width, int height, const uint32_t* rgba) override;
    int MaxTextureSize() const override;
    void DrawTexture(const Texture& t, const Rect& src, const Rect& dst, Color tint) override;
    Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth) override;
    void DrawText(std::string_view text, const Rect& box, const TextStyle& style) override;
    void PushClip(const Rect& r) override;
    void PopClip() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool ReadPicture(std::vector<uint32_t>& pixels) override;
    void WritePicture(const std::vector<uint32_t>& pixels) override;
    void ReleaseUnused() override;

    // Resizes the offscreen surface (headless only).
    void ResizeOffscreen(int width, int height);
    // Draws into another surface from now on (a window's framebuffer is new after a resize). What was made
    // for the old one is let go first; nullptr only lets go.
    void SetTarget(SDL_Surface* target);
    SDL_Renderer* Native() const { return renderer_.get(); }
    // Whether it draws into a surface (software) rather than through a GPU renderer.
    bool DrawsIntoSurface() const { return surface_ != nullptr; }

private:
    struct LineTexture {
        TextureHandle texture;
        int w = 0, h = 0;
        int inkX = 0, inkY = 0, inkW = 0, inkH = 0;  // the part of the line the texture holds
        uint64_t lastUsed = 0;
    };
    static SDL_Surface* CropToInk(SDL_Surface* surface, LineTexture& line);
    // A copy of the part `s` of the picture at w x h pixels (drawing into a surface); nullptr when none
    // can be made.
    SDL_Texture* Scaled(const SdlTexture& tex, const SDL_Rect& s, int w, int h);
    struct ScaledCopy {
        TextureHandle texture;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    template <class F>
    void DropScaledCopies(F&& unused) {
        for (auto it = scaled_.begin(); it != scaled_.end();) {
            if (unused(it->second)) {
                scaledBytes_ -= it->second.bytes;
                it = scaled_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Lets go of everything made for the current target and of the software renderer drawing into it.
    void DropTarget();
    TTF_Font* Font(const TextStyle& style);
    const LineTexture* Line(std::string_view text, const TextStyle& style);
    // The lines the text is drawn in; valid until the next call.
    const std::vector<std::string>& Lines(std::string_view text, const TextStyle& style, float maxWidth);
    void ApplyClip();
    static SDL_Rect ClipPixels(const Rect& clip);
    // Offscreen drawing straight into the surface: the whole pixels of `r` inside the clip and the surface.
    bool OffscreenRect(const Rect& r, SDL_Rect& out);
    uint32_t* Row(int y);

    SurfaceHandle offscreen_;         // the surface drawn into when headless
    SDL_Surface* surface_ = nullptr;  // the surface drawn into: offscreen, or a window's framebuffer
    bool direct_ = false;             // opaque fills write the surface's 32-bit pixels themselves
    RendererHandle renderer_;
    std::map<std::tuple<std::string, int, bool>, FontHandle> fonts_;
    std::unordered_map<std::string, LineTexture> lines_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    // By picture, part (x, y, w, h) and size drawn.
    using ScaledKey = std::tuple<uint64_t, int, int, int, int, int, int>;
    std::map<ScaledKey, ScaledCopy> scaled_;
    size_t scaledBytes_ = 0;
    std::vector<Rect> clips_;
    uint64_t frame_ = 0;
    // Colour ramps of recent offscreen gradients: many windows share their title bar's width and colours.
    struct GradientRow {
        Color left, right;
        int width = 0;
        std::vector<uint32_t> pixels;
    };
    std::vector<GradientRow> gradients_;
    struct WrappedText {
        std::vector<std::string> lines;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, WrappedText> wraps_;  // by font, width and text
    std::vector<std::string> unwrapped_;
    size_t nextGradient_ = 0;
};

}  // namespace platform
