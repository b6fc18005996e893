#pragma once
#include <array>
#include <map>
#include <vector>

#include <SDL_rect.h>

#include "platform/render/SdlRenderer.h"

namespace platform {

// Software drawing into a surface that keeps its picture between frames (a window's framebuffer), so a
// frame may redraw only what changed. Pictures are surfaces copied with SDL's blitters; a sprite drawn at
// another size is scaled once to that size and then copied as it is; a picture kept between frames
// (BeginPicture) is one more surface drawn into like the screen.
class SurfaceRenderer : public SdlRenderer {
public:
    // Draws into a surface that someone else owns (a window's framebuffer).
    explicit SurfaceRenderer(SDL_Surface* target);
    ~SurfaceRenderer() override;

    // Draws into another surface from now on (a window's framebuffer is new after a resize); nullptr
    // draws nowhere until the next one. Pictures made for the old surface are dropped.
    void SetTarget(SDL_Surface* target);

    Vec2 OutputSize() const override;
    bool KeepsPicture() const override { return screen_ != nullptr; }
    void Begin(Color clear) override;
    void End() override;
    void FillRect(const Rect& r, Color c) override;
    void FillTriangles(const Vertex* vertices, int count) override;
    void FillHorizontalGradient(const Rect& r, Color left, Color right) override;
    void DrawTexture(const Texture& t, const Rect& src, const Rect& dst, Color tint) override;
    void PushClip(const Rect& r) override;
    void PopClip() override;
    std::shared_ptr<Texture> BeginPicture(const Rect& area, std::shared_ptr<Texture> reuse) override;
    void EndPicture() override;
    void DrawPicture(const Texture& picture, const Rect& area) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool ReadPicture(std::vector<uint32_t>& pixels) override;
    void WritePicture(const std::vector<uint32_t>& pixels) override;
    void ReleaseUnused() override;

    // How many scaled copies of sprites are kept, and the bytes they take (tests, benchmarks).
    size_t ScaledCount() const { return scaled_.size(); }
    size_t ScaledBytes() const { return scaledBytes_; }

protected:
    SurfaceRenderer() = default;
    std::shared_ptr<Texture> MakeTexture(SurfaceHandle surface) override;

private:
    // Where drawing goes: the screen, or a picture being drawn; coordinates stay the screen's, less the
    // target's origin on it.
    struct Target {
        SDL_Surface* surface = nullptr;
        int x = 0, y = 0;          // the target's top-left corner on the screen
        std::vector<Rect> clips;   // screen coordinates
        RendererHandle sdl;        // SDL's software renderer on the surface, made when first needed
    };
    Target& Current() { return targets_.back(); }
    // SDL's renderer on the current target, with the current clip: for blended shapes.
    SDL_Renderer* Sdl();
    // The clip in the target's pixels (the whole target without one).
    SDL_Rect TargetClip();
    // The whole pixels of `r` as SDL's software renderer takes them (truncated, at least one pixel),
    // inside the clip, in the target's pixels; false when nothing is left.
    bool TargetRect(const Rect& r, SDL_Rect& out);
    uint32_t* Row(SDL_Surface* s, int y);
    // The sprite's pixels at this size, made once; nullptr when none can be made or it would take more
    // than all the copies may.
    struct ScaledSprite;
    ScaledSprite* Scaled(const Texture& t, const SDL_Rect& src, int w, int h);
    // The opaque middle `core` of the part `s` of `from` (the picture `t`'s part `src` at `w` x `h`) as the
    // colour modulation set on `from` makes it, made once and copied as it is: blending an opaque pixel
    // gives the modulated pixel. nullptr when it can't be made or kept.
    SDL_Surface* TintedMiddle(const Texture& t, const SDL_Rect& src, int w, int h, SDL_Surface* from,
                              const SDL_Rect& s, const SDL_Rect& core, Color tint);
    // Frees the least recently drawn copies until `bytes` more fit; copies drawn this frame are kept when
    // `keepThisFrame`. False when there is still no room.
    bool MakeRoom(size_t bytes, bool keepThisFrame);
    // Copies the part `s` of the picture to `d` (the same size, target pixels), blended; its opaque core
    // (`core`, in the part's pixels, empty for none) is copied from `middle` at `middleAt` instead, which
    // holds the pixels blending would give there.
    void Blit(SDL_Surface* from, const SDL_Rect& s, const SDL_Rect& d, const SDL_Rect& core, SDL_Surface* middle,
              SDL_Point middleAt);
    // Draws the part `s` of the picture at `d` (target pixels), scaling only what `clip` lets through.
    void DrawScaledPart(SDL_Surface* from, const SDL_Rect& s, const SDL_Rect& d, const SDL_Rect& clip);

    SDL_Surface* screen_ = nullptr;
    std::vector<Target> targets_;
    bool direct_ = false;  // 32-bit pixels written by hand
    // Colour ramps of recent gradients: many windows share their title bar's width and colours.
    struct GradientRow {
        Color left, right;
        int width = 0;
        std::vector<uint32_t> pixels;
    };
    std::vector<GradientRow> gradients_;
    size_t nextGradient_ = 0;
    // Sprites scaled to the size they are drawn at: by texture, source rectangle, size and 0; and the
    // tinted opaque middles of pictures drawn at a size, by the same and the tint.
    struct ScaledSprite {
        SurfaceHandle surface;
        SDL_Rect core{0, 0, 0, 0};  // the opaque middle (OpaqueCore)
        SurfaceHandle copier;       // the same pixels, copied as they are (when there is a middle)
        uint64_t lastUsed = 0;
    };
    std::map<std::array<int64_t, 6>, ScaledSprite> scaled_;
    size_t scaledBytes_ = 0;
    template <class F>
    void DropScaled(F&& unused) {
        std::erase_if(scaled_, [&](auto& kv) {
            if (!unused(kv.second)) return false;
            scaledBytes_ -= size_t(kv.second.surface->w) * size_t(kv.second.surface->h) * 4;
            return true;
        });
    }
};

}  // namespace platform
