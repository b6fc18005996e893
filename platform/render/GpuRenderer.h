#pragma once
#include <vector>

#include "platform/render/SdlRenderer.h"

struct SDL_Rect;

namespace platform {

// Draws through one of SDL's GPU renderers for a window; the back buffer does not keep the picture, so
// every frame is drawn whole.
class GpuRenderer final : public SdlRenderer {
public:
    // Takes over a renderer made for a window (not the window).
    explicit GpuRenderer(SDL_Renderer* renderer);
    ~GpuRenderer() override;

    Vec2 OutputSize() const override;
    void Begin(Color clear) override;
    void End() override;
    void FillRect(const Rect& r, Color c) override;
    void FillTriangles(const Vertex* vertices, int count) override;
    int MaxTextureSize() const override;
    void DrawTexture(const Texture& t, const Rect& src, const Rect& dst, Color tint) override;
    void PushClip(const Rect& r) override;
    void PopClip() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    SDL_Renderer* Native() const { return renderer_.get(); }

protected:
    std::shared_ptr<Texture> MakeTexture(SurfaceHandle surface) override;

private:
    void ApplyClip();
    RendererHandle renderer_;
    std::vector<Rect> clips_;
};

}  // namespace platform
