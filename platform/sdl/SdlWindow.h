#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GpuRenderer.h"
#include "platform/render/SurfaceRenderer.h"

struct SDL_Window;

namespace platform {

// The game's window and the renderer that draws into it. `software` draws straight into the window's
// framebuffer (no GL context); anything else picks one of SDL's GPU renderers.
class SdlWindow {
public:
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens a resizable window of this size in points; nullptr with one line in `error` when it can't.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, Vec2 size, const std::string& renderer,
                                           std::string& error);

    SDL_Window* Native() const { return window_; }
    SdlRenderer& Renderer() { return *renderer_; }
    bool Software() const { return surface_ != nullptr; }

    // Drawn pixels per window point (high-density screens), and the drawn size in pixels.
    Vec2 PixelScale() const;
    Vec2 OutputSize() const;
    // Drawn pixels per dp: from the dots per inch given (--dpi), else from the display the window is on.
    float Density() const;
    void SetDpi(std::optional<float> dpi) { dpi_ = dpi; }

    // The window changed size: the software renderer follows the new framebuffer.
    void Resize();
    // Shows what was drawn: the whole window, or only these rectangles (pixels) when given.
    void Present(const std::vector<Rect>& drawn = {});

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    SurfaceRenderer* surface_ = nullptr;  // the renderer, when it draws into the framebuffer
    std::optional<float> dpi_;
};

}  // namespace platform
