#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SdlHandles.h"

struct SDL_Rect;
struct SDL_Surface;

namespace platform {

// What the SDL renderers share: fonts, text laid out in lines and drawn from cached line pictures, PNGs
// decoded once. Each kind of target is its own class: `GpuRenderer` (a window's GPU renderer),
// `SurfaceRenderer` (software drawing into a window's framebuffer) and `OffscreenRenderer` (the same
// into a picture of its own). It owns everything it makes: textures, text lines, fonts and the sprite
// atlases loaded with it.
class SdlRenderer : public Renderer {
public:
    SdlRenderer();
    ~SdlRenderer() override;

    std::shared_ptr<Texture> LoadTexture(std::string_view resourcePath) override;
    std::shared_ptr<Texture> CreateTexture(int width, int height, const uint32_t* rgba) override;
    Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth) override;
    void DrawText(std::string_view text, const Rect& box, const TextStyle& style) override;
    void ReleaseUnused() override;

protected:
    // A texture from an ARGB8888 surface with alpha (the renderer takes it over).
    virtual std::shared_ptr<Texture> MakeTexture(SurfaceHandle surface) = 0;
    // Starts a frame: text not drawn for a while is forgotten at its end.
    void CountFrame() { ++frame_; }
    void ForgetOldText();
    // Forgets every texture, line and atlas (they were made for a target that is gone).
    void ForgetTextures();
    // Encodes the surface as a PNG and writes it atomically.
    static bool SavePng(SDL_Surface* surface, const std::filesystem::path& file);
    uint64_t Frame() const { return frame_; }
    // The whole pixels a clip rectangle lets through.
    static SDL_Rect ClipPixels(const Rect& clip);

private:
    struct LineTexture {
        std::shared_ptr<Texture> texture;
        int w = 0, h = 0;
        int inkX = 0, inkY = 0;  // where the part of the line the texture holds begins
        uint64_t lastUsed = 0;
    };
    TTF_Font* Font(const TextStyle& style);
    const LineTexture* Line(std::string_view text, const TextStyle& style);
    // The lines the text is drawn in; valid until the next call.
    const std::vector<std::string>& Lines(std::string_view text, const TextStyle& style, float maxWidth);

    // By file, size and boldness; each reads its file as it draws.
    std::map<std::tuple<std::string, int, bool>, FontHandle> fonts_;
    std::unordered_map<std::string, LineTexture> lines_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    struct WrappedText {
        std::vector<std::string> lines;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, WrappedText> wraps_;  // by font, width and text
    std::vector<std::string> unwrapped_;
    uint64_t frame_ = 0;
};

}  // namespace platform
