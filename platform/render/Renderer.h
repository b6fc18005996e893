#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/SpriteAtlas.h"

namespace platform {

class Texture {
public:
    virtual ~Texture() = default;
    int width = 0, height = 0;
};

struct Vertex {
    Vec2 position;
    Color color;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    std::string font = "DejaVuSans";  // a file under assets/Fonts, without ".ttf"
    float size = 14;                  // pixels
    bool bold = false;
    Color color{0, 0, 0, 255};
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = false;
    float lineSpacing = 1.0f;
};

enum class BevelStyle {
    Raised,      // a button or a taskbar: light top-left, dark bottom-right, two pixels deep
    Pressed,     // a pressed button
    Sunken,      // a text field or a clock field
    Window,      // a window's outer frame
    ThinRaised,  // one pixel deep
    ThinSunken,
    Etched,  // a group box's frame: a grooved line, the face left as it is
};

// Draws the picture of one frame. Implementations: a window's GPU renderer, software drawing into a
// window's framebuffer or into a picture of its own (GpuRenderer, SurfaceRenderer, OffscreenRenderer).
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer the running game draws with (the engine sets it); nullptr when there is none.
    static Renderer* Current();
    static void SetCurrent(Renderer* renderer);

    // The size of what is drawn, in pixels.
    virtual Vec2 OutputSize() const = 0;
    // Whether the picture stays between frames (software drawing into a surface), so that a frame may
    // redraw only what changed. A GPU renderer's back buffer does not.
    virtual bool KeepsPicture() const { return false; }
    // Starts a frame filled with the colour; a fully transparent colour keeps the old pixels (the frame is
    // about to cover them all, or redraws only parts of them).
    virtual void Begin(Color clear) = 0;
    virtual void End() = 0;

    virtual void FillRect(const Rect& r, Color c) = 0;
    // Filled triangles, three vertices each (charts).
    virtual void FillTriangles(const Vertex* vertices, int count) = 0;
    // A rectangle shading from `left` to `right` (title bars); by default two triangles.
    virtual void FillHorizontalGradient(const Rect& r, Color left, Color right);
    // A PNG under assets/ by resource path (no extension); cached; nullptr when absent.
    virtual std::shared_ptr<Texture> LoadTexture(std::string_view resourcePath) = 0;
    // A texture from RGBA8 pixels (pictures the game draws itself).
    virtual std::shared_ptr<Texture> CreateTexture(int width, int height, const uint32_t* rgba) = 0;
    // The largest texture side the renderer takes, in pixels.
    virtual int MaxTextureSize() const { return kDefaultMaxTextureSize; }
    static constexpr int kDefaultMaxTextureSize = 16384;
    virtual void DrawTexture(const Texture& t, const Rect& src, const Rect& dst, Color tint) = 0;
    // Size of the text in pixels, wrapped at maxWidth when the style wraps.
    virtual Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth) = 0;
    // Text inside the box: "\n" breaks lines; wraps at the box width when the style says so.
    virtual void DrawText(std::string_view text, const Rect& box, const TextStyle& style) = 0;
    virtual void PushClip(const Rect& r) = 0;
    virtual void PopClip() = 0;
    // Pictures kept between frames (a window drawn once and copied while it stays the same): from
    // BeginPicture to EndPicture drawing goes into a picture of `area` (whole pixels on the screen) instead
    // of the screen, at the same coordinates; `reuse`, a picture of the same size, is drawn over. nullptr
    // (nothing changes) on a renderer that keeps no pictures.
    virtual std::shared_ptr<Texture> BeginPicture(const Rect& area, std::shared_ptr<Texture> reuse) {
        (void)area;
        (void)reuse;
        return nullptr;
    }
    virtual void EndPicture() {}
    // Puts a picture made by BeginPicture back on the screen at `area`, replacing what is there (inside
    // the clip).
    virtual void DrawPicture(const Texture& picture, const Rect& area) {
        (void)picture;
        (void)area;
    }
    // Writes what was last drawn as a PNG.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // The kept picture's pixels, row by row (a renderer that keeps its picture); false when there is none.
    virtual bool ReadPicture(std::vector<uint32_t>& pixels) {
        (void)pixels;
        return false;
    }
    // Puts pixels read by ReadPicture back.
    virtual void WritePicture(const std::vector<uint32_t>& pixels) { (void)pixels; }
    // Frees cached textures and fonts that nothing uses.
    virtual void ReleaseUnused() = 0;

    // The sprite atlases loaded with this renderer (see SpriteAtlas).
    SpriteAtlas::Cache& Atlases() { return *atlases_; }
    const SpriteAtlas::Cache& Atlases() const { return *atlases_; }

    // A rectangle outline `thickness` pixels wide.
    void FrameRect(const Rect& r, Color c, float thickness = 1);
    // Mid-1990s chrome: the face colour inside, light and dark edges around. `px` is one edge pixel.
    void Bevel(const Rect& r, BevelStyle style, Color face, float px = 1);

private:
    std::unique_ptr<SpriteAtlas::Cache> atlases_;
};

// The classic palette of the desktop.
namespace Palette {
inline constexpr Color Face{192, 192, 192, 255};
inline constexpr Color Light{223, 223, 223, 255};
inline constexpr Color Highlight{255, 255, 255, 255};
inline constexpr Color Shadow{128, 128, 128, 255};
inline constexpr Color DarkShadow{0, 0, 0, 255};
inline constexpr Color Desktop{0, 128, 128, 255};
inline constexpr Color TitleActive{0, 0, 128, 255};
inline constexpr Color TitleActiveEnd{16, 132, 208, 255};
inline constexpr Color TitleInactive{128, 128, 128, 255};
inline constexpr Color Text{0, 0, 0, 255};
inline constexpr Color DisabledText{128, 128, 128, 255};
inline constexpr Color Window{255, 255, 255, 255};
}  // namespace Palette

}  // namespace platform
