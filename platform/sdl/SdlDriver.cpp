#include "platform/sdl/SdlDriver.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Links.h"

namespace platform {
namespace {

class Loop {
public:
    Loop(Engine& engine, SdlWindow& window) : engine_(engine), window_(window) {}

    void HandlePointer(PointerEvent::Type type, float x, float y, int id) {
        engine_.Input().Push({type, {x, y}, id, true});
    }

    // Returns false when the app should quit.
    bool Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events; SDL's copies of them as mouse events are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                {
                    Vec2 k = window_.PixelScale();
                    HandlePointer(
                        e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                        e.button.x * k.x, e.button.y * k.y, 0);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
                {
                    Vec2 k = window_.PixelScale();
                    HandlePointer(PointerEvent::Type::Move, e.motion.x * k.x, e.motion.y * k.y, 0);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                Vec2 size = window_.OutputSize();
                auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                            : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                     : PointerEvent::Type::Move;
                HandlePointer(type, e.tfinger.x * size.x, e.tfinger.y * size.y,
                              1 + int(e.tfinger.fingerId & 0xffff));
                break;
            }
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (engine_.Input().Down()) HandlePointer(PointerEvent::Type::Cancel, 0, 0, 0);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        Resize();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        forceDraw_ = true;
                        break;
                }
                break;
        }
        return true;
    }

    void SetPaused(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        engine_.Pause(paused);
    }

    void Resize() {
        window_.Resize();
        engine_.SetScreen(window_.OutputSize());
        forceDraw_ = true;
    }

    void Present() {
        if (engine_.Draw(forceDraw_)) window_.Present();
        forceDraw_ = false;
    }

    bool paused_ = false;
    bool forceDraw_ = true;

private:
    Engine& engine_;
    SdlWindow& window_;
};

}  // namespace

int RunWindowed(const LaunchOptions& options, const GameEntry& entry) {
    SDL_SetHint(SDL_HINT_APP_NAME, "Server Sitter");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    bool noDisplay = false;
#if defined(__linux__) && !defined(__ANDROID__)
    // A Linux desktop without X or Wayland: say so at once, before SDL probes for one.
    noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
#endif
    // SDL falls back to drivers that draw nowhere when there is no display; those count as none.
    const char* driver =
        !noDisplay && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
        std::strcmp(driver, "evdev") == 0) {
        std::printf("No display to open a window on; run with --headless for a window-less game.\n");
        SDL_Quit();
        return 1;
    }
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    Links::SetOpener(std::make_unique<SdlUrlOpener>());
    std::string error;
    std::unique_ptr<SdlWindow> window =
        SdlWindow::Open("Server Sitter", options.size, options.renderer, error);
    if (!window) {
        std::printf("%s; run with --headless for a window-less game.\n", error.c_str());
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        TimePoint start = options.clock ? *options.clock : std::chrono::system_clock::now();
        std::unique_ptr<Clock> clock;
        if (options.clock)
            clock = std::make_unique<VirtualClock>(start);
        else
            clock = std::make_unique<SystemClock>();
        bool virtualClock = options.clock.has_value();
        Engine engine(std::move(clock), options.seed ? *options.seed : std::random_device{}());
        engine.SetRenderer(&window->Renderer());
        engine.SetScreen(window->OutputSize());

        Loop loop(engine, *window);

        const Uint64 freq = SDL_GetPerformanceFrequency();
        const Uint64 t0 = SDL_GetPerformanceCounter();
        Uint64 last = t0;
        auto seconds = [&](Uint64 t) { return double(t - t0) / double(freq); };
        auto frame = [&] {
            Uint64 now = SDL_GetPerformanceCounter();
            float dt = std::min(0.1f, float(double(now - last) / double(freq)));
            last = now;
            if (virtualClock) engine.GetClock().Advance(std::chrono::duration<double>(dt));
            engine.Tick(dt, seconds(now));
            loop.Present();
        };

        entry();
        frame();
        engine.Pause(false);  // SDL does not report the foreground at launch
        if (options.quitAfterFirstFrame) {
            std::printf("first-frame %.1f ms after SDL start\n", seconds(SDL_GetPerformanceCounter()) * 1000);
        } else {
            bool running = true;
            double next = seconds(SDL_GetPerformanceCounter());
            while (running) {
                double period = 1.0 / engine.TargetFrameRate();
                next += period;
                // Sleep in the event wait until the next tick is due: no busy waiting.
                for (;;) {
                    double now = seconds(SDL_GetPerformanceCounter());
                    int wait = int((next - now) * 1000);
                    if (wait <= 0) break;
                    SDL_Event e;
                    if (SDL_WaitEventTimeout(&e, wait)) {
                        running = loop.Handle(e);
                        while (running && SDL_PollEvent(&e)) running = loop.Handle(e);
                        if (!running) break;
                    }
                }
                if (!running) break;
                double now = seconds(SDL_GetPerformanceCounter());
                if (now - next > 0.25) next = now;  // after a stall, don't race to catch up
                // While in the background nothing runs and nothing is drawn.
                if (!loop.paused_)
                    frame();
                else
                    last = SDL_GetPerformanceCounter();
            }
        }
    }
    window.reset();
    Log::CloseFile();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}

}  // namespace platform
