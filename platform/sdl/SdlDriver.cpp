/*
 * Runs the game in a desktop window. RunWindowed starts SDL, opens the window, builds the Engine
 * and a MainLoop around a WindowDriver, iterates until the loop says stop, then takes the window
 * and SDL down. WindowDriver gives the loop its time, events, waiting and presenting; WaitUntil
 * and PollEvents share pending_, which holds the one event that ended a wait. The exit status is 1
 * when no window can be had or when a redraw or layout check found faults, otherwise 0.
 */
#include "platform/sdl/SdlDriver.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/app/IdleMeter.h"
#include "platform/app/MainLoop.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Links.h"

namespace platform {
namespace {

// The desktop window: SDL's events in, frames shown in the window, real time.
class WindowDriver final : public Driver {
public:
    explicit WindowDriver(SdlWindow& window)
        : window_(window), frequency_(SDL_GetPerformanceFrequency()), start_(SDL_GetPerformanceCounter()) {}

    Renderer& GetRenderer() override { return window_.Renderer(); }

    // Seconds since this driver was made. The counts are subtracted as integers first, so a large
    // starting count costs no precision.
    double Now() override { return double(SDL_GetPerformanceCounter() - start_) / double(frequency_); }

    // The event saved by WaitUntil is older than those still queued, so it goes first to keep
    // their order. When Handle returns false the poll ends at once, and later events stay in SDL's
    // queue.
    bool PollEvents(MainLoop& loop) override {
        if (hasPending_) {
            hasPending_ = false;
            if (!Handle(loop, pending_)) return false;
        }
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!Handle(loop, e)) return false;
        return true;
    }

    void WaitUntil(double until) override {
        // A second wait could overwrite the saved event before PollEvents has delivered it.
        if (hasPending_) return;
        double wait = until - Now();
        if (wait <= 0) return;
        // Whole milliseconds, rounded up: waking a little late costs nothing, waking early a second wait.
        int ms = wait > INT_MAX / 1000.0 ? INT_MAX : int(std::ceil(wait * 1000));
        // A wait of 0.0123 seconds becomes 13 milliseconds, and one too long for an int is cut to
        // INT_MAX. The call gives 1 only when an event arrived, so a timeout leaves nothing
        // pending.
        hasPending_ = SDL_WaitEventTimeout(&pending_, ms) == 1;
        IdleMeter::CountLoopWake();
    }

    void Present(const std::vector<Rect>& drawn) override { window_.Present(drawn); }

private:
    bool Handle(MainLoop& loop, const SDL_Event& e) { return DeliverSdlEvent(loop, window_, e); }

    SdlWindow& window_;
    Uint64 frequency_, start_;
    SDL_Event pending_{};  // an event the wait took off the queue, handled first by the next poll
    bool hasPending_ = false;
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
        // SDL_Quit may be called even when SDL_Init failed or was skipped.
        SDL_Quit();
        return 1;
    }
    TTF_Init();
    Links::SetOpener(std::make_unique<SdlUrlOpener>());
    Audio::Configure({.device = true});
    std::string error;
    int status = 0;
    std::unique_ptr<SdlWindow> window =
        SdlWindow::Open("Server Sitter", options.size, options.renderer, error);
    if (!window) {
        std::printf("%s; run with --headless for a window-less game.\n", error.c_str());
        SDL_Quit();
        return 1;
    }
    {
        TimePoint start = options.clock ? *options.clock : std::chrono::system_clock::now();
        // A clock time given in the options becomes the start of a VirtualClock; without one the
        // game follows the system's time.
        std::unique_ptr<Clock> clock;
        if (options.clock)
            clock = std::make_unique<VirtualClock>(start);
        else
            clock = std::make_unique<SystemClock>();
        Engine engine(std::move(clock), options.seed ? *options.seed : std::random_device{}());
        engine.SetRenderer(&window->Renderer());
        engine.SetCheckingRedraw(options.checkRedraw);
        engine.SetScreen(window->OutputSize());
        window->SetDpi(options.dpi);
        engine.SetDensity(window->Density());
        WindowDriver windowDriver(*window);
        MainLoop loop(engine, windowDriver);
        // The entry runs once, before the first iteration, with the renderer, screen size and
        // density already set on the engine.
        entry();
        loop.Iterate();
        if (options.quitAfterFirstFrame)
            std::printf("first-frame %.1f ms after SDL start\n", windowDriver.Now() * 1000);
        else
            while (loop.Iterate()) {
            }
        if (engine.RedrawFaults() > 0) {
            std::printf(
                "redraw check failed: %d frame(s) drawn in parts differ from a full redraw (see the log)\n",
                engine.RedrawFaults());
            status = 1;
        }
        if (engine.LayoutFaults() > 0) {
            std::printf("layout check failed: %d pass(es) differ from a whole layout (see the log)\n",
                        engine.LayoutFaults());
            status = 1;
        }
    }
    // The end of the block above has destroyed the loop, the driver and the engine, which were
    // given the window or its renderer, so the window can go now. It must go before SDL_Quit,
    // which shuts down the video system it lives in.
    window.reset();
    Log::CloseFile();
    TTF_Quit();
    SDL_Quit();
    return status;
}

}  // namespace platform
