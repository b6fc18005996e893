#include "platform/sdl/SdlWindow.h"

#include "platform/app/LaunchOptions.h"

#include <SDL.h>
#include <fmt/format.h>
#include <algorithm>

namespace platform {

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, Vec2 size, const std::string& renderer,
                                           std::string& error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x),
                                  int(size.y), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = fmt::format("Can't open a window ({})", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 480, 320);
    if (renderer == "software") {
        // Draw straight into the window's framebuffer: no GL context, a fraction of the memory and start-up.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Surface* surface = SDL_GetWindowSurface(w->window_)) {
            auto software = std::make_unique<SurfaceRenderer>(surface);
            w->surface_ = software.get();
            w->renderer_ = std::move(software);
        }
    } else {
        if (renderer != "accelerated") SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.c_str());
        SDL_Renderer* r =
            SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) r = SDL_CreateRenderer(w->window_, -1, 0);
        // The last resort: SDL's own software renderer for the window.
        if (!r) r = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
        if (r) w->renderer_ = std::make_unique<GpuRenderer>(r);
    }
    if (!w->renderer_) {
        error = fmt::format("Can't draw in the window ({})", SDL_GetError());
        return nullptr;
    }
    return w;
}

SdlWindow::~SdlWindow() {
    renderer_.reset();  // before the window whose framebuffer it draws into
    if (window_) SDL_DestroyWindow(window_);
}

Vec2 SdlWindow::PixelScale() const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 px = OutputSize();
    return {px.x / float(std::max(1, ww)), px.y / float(std::max(1, wh))};
}

float SdlWindow::Density() const {
    if (dpi_) return DensityOfDpi(*dpi_);
    // SDL gives the display's dots per inch per window point; the drawn pixels may be finer.
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0))
        ddpi = kBaseDpi;
    return DensityOfDpi(ddpi) * PixelScale().y;
}

Vec2 SdlWindow::OutputSize() const {
    return renderer_->OutputSize();
}

void SdlWindow::Resize() {
    if (!surface_) return;  // a GPU renderer follows the window by itself
    // The framebuffer is made anew for the new size. The renderer lets go of the old one (and of the
    // pictures it kept for it) before SDL frees it.
    surface_->SetTarget(nullptr);
    surface_->SetTarget(SDL_GetWindowSurface(window_));
}

void SdlWindow::Present(const std::vector<Rect>& drawn) {
    // A GPU renderer presents at the end of its frame.
    if (!surface_) return;
    if (drawn.empty()) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(drawn.size());
    for (const Rect& r : drawn) rects.push_back({int(r.x), int(r.y), int(r.w), int(r.h)});
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

}  // namespace platform
