#include "platform/web/WebDriver.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/app/MainLoop.h"
#include "platform/audio/Audio.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Links.h"
#include "platform/services/UrlOpener.h"

extern "C" {
// The page's side (WebPage.js).
void sitter_web_sync_data();
int sitter_web_storage_failed_before();
int sitter_web_open_url(const char* url);
void sitter_web_first_frame();
void sitter_web_watch_visibility();
void sitter_web_watch_input();
void sitter_web_css_size(double* w, double* h);
int sitter_web_upright();
void sitter_storage_failed();
}

namespace platform {
namespace {

// Links open in a new tab; the game's page stays.
class WebUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override { return sitter_web_open_url(url.c_str()) != 0; }
};

// The page: SDL's events from the canvas, the page's clock, frames shown on the canvas. It never waits:
// after each step the page schedules the next one for the moment the loop names (the next animation
// frame while live, a timer while it sleeps), and input or a visibility change wakes it sooner.
class PageDriver final : public Driver {
public:
    explicit PageDriver(SdlWindow& window) : window_(window), start_(emscripten_get_now()) {}

    Renderer& GetRenderer() override { return window_.Renderer(); }
    double Now() override { return (emscripten_get_now() - start_) / 1000.0; }
    bool PollEvents(MainLoop& loop) override {
        FollowCanvas(loop);
        SDL_Event e;
        // Closing the tab is not quitting a game that is still shown; the page decides.
        while (SDL_PollEvent(&e))
            if (e.type != SDL_QUIT) DeliverSdlEvent(loop, window_, e);
        return true;
    }
    void WaitUntil(double) override {}
    void Present(const std::vector<Rect>& drawn) override { window_.Present(drawn); }

    // The canvas fills the page at the screen's pixel density; the window follows when either changes.
    // While the page shows its turn screen the game keeps the size it had (or, started upright, the size
    // of the turned phone), so that turning back finds it as it was.
    void FollowCanvas(MainLoop& loop) {
        double w = 0, h = 0;
        sitter_web_css_size(&w, &h);
        double ratio = emscripten_get_device_pixel_ratio();
        if (w < 1 || h < 1) return;
        if (sitter_web_upright()) {
            if (started_) return;
            std::swap(w, h);
        }
        if (w == cssW_ && h == cssH_ && ratio == ratio_) return;
        cssW_ = w;
        cssH_ = h;
        ratio_ = ratio;
        int pw = int(w * ratio + 0.5), ph = int(h * ratio + 0.5);
        emscripten_set_canvas_element_size("#canvas", pw, ph);
        emscripten_set_element_css_size("#canvas", w, h);
        SDL_SetWindowSize(window_.Native(), int(w + 0.5), int(h + 0.5));
        window_.Resize();
        if (started_) {
            loop.Resized(window_.OutputSize());
            loop.DensityChanged(float(ratio));
        }
    }
    // One CSS pixel is one dp.
    float Density() const { return ratio_ > 0 ? float(ratio_) : 1; }
    // The game is paused while the page is hidden or shows its turn screen.
    void SetAway(MainLoop& loop, bool hidden, bool upright) {
        hidden_ = hidden;
        upright_ = upright;
        loop.SetPaused(hidden_ || upright_);
    }
    bool Hidden() const { return hidden_; }
    bool Upright() const { return upright_; }
    bool started_ = false;

private:
    SdlWindow& window_;
    double start_;
    double cssW_ = 0, cssH_ = 0, ratio_ = 0;
    bool hidden_ = false, upright_ = false;
};

// Everything the page keeps alive between animation frames.
struct Page {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PageDriver> driver;
    std::unique_ptr<MainLoop> loop;
};
Page* page = nullptr;
bool framePending = false;
long timer = 0;  // the pending timer's id, 0 for none

void Step();
void StepAtFrame() {
    framePending = false;
    Step();
}
EM_BOOL StepFrame(double, void*) {
    StepAtFrame();
    return EM_FALSE;
}
void StepTimer(void*) {
    timer = 0;
    Step();
}

// The next call of the loop: at the next animation frame when a step is due within one, else a timer for
// the deadline, else none until an event wakes the page.
void Schedule() {
    if (!page) return;
    if (timer) emscripten_clear_timeout(timer);
    timer = 0;
    const double wait = page->loop->NextStepAt() - page->driver->Now();
    if (wait <= 1.0 / 60) {
        if (!framePending) {
            framePending = true;
            emscripten_request_animation_frame(StepFrame, nullptr);
        }
    } else if (wait < 1e9) {
        timer = emscripten_set_timeout(StepTimer, wait * 1000, nullptr);
    }
}

void Step() {
    if (!page) return;
    page->loop->Iterate();
    Schedule();
}

void SyncData() {
    sitter_web_sync_data();
}

}  // namespace

int RunInBrowser(const LaunchOptions& options, const GameEntry& entry) {
    SDL_SetHint(SDL_HINT_APP_NAME, "Server Sitter");
    // The canvas takes the keys it needs; the rest of the page's keys stay the browser's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::printf("Can't start in this browser (%s)\n", SDL_GetError());
        return 1;
    }
    TTF_Init();
    Links::SetOpener(std::make_unique<WebUrlOpener>());
    Audio::Configure({.device = true});
    Files::SetSyncListener(&SyncData);
    if (sitter_web_storage_failed_before()) sitter_storage_failed();

    page = new Page();
    std::string error;
    // WebGL draws at the canvas's full pixel density; the framebuffer path of SDL's page backend would not.
    double w = 0, h = 0;
    sitter_web_css_size(&w, &h);
    if (w < 1 || h < 1) w = options.size.x, h = options.size.y;
    page->window = SdlWindow::Open("Server Sitter", {float(w), float(h)}, "accelerated", error);
    if (!page->window) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    // A desktop window keeps a smallest size; a page is as large as the phone's screen, however small.
    SDL_SetWindowMinimumSize(page->window->Native(), 1, 1);
    page->engine = std::make_unique<Engine>(std::make_unique<SystemClock>(),
                                            options.seed ? *options.seed : std::random_device{}());
    page->driver = std::make_unique<PageDriver>(*page->window);
    page->loop = std::make_unique<MainLoop>(*page->engine, *page->driver);
    page->driver->FollowCanvas(*page->loop);
    page->driver->started_ = true;
    page->engine->SetCanQuit(false);
    page->engine->SetRenderer(&page->window->Renderer());
    page->engine->SetScreen(page->window->OutputSize());
    page->engine->SetDensity(options.dpi ? DensityOfDpi(*options.dpi) : page->driver->Density());
    entry();
    page->loop->Iterate();
    if (sitter_web_upright()) page->driver->SetAway(*page->loop, false, true);
    sitter_web_first_frame();
    sitter_web_watch_visibility();
    sitter_web_watch_input();
    // The loop schedules its own calls from now on; main returns and the page runs on.
    Schedule();
    return 0;
}

}  // namespace platform

extern "C" {

// The automation dump of the running game (the page's tests read it).
EMSCRIPTEN_KEEPALIVE const char* sitter_dump() {
    static std::string text;
    text = platform::page ? platform::DumpScene(*platform::page->engine) : std::string("{}");
    return text.c_str();
}

// The page was hidden (another tab, the phone's home screen, closed) or is shown again.
EMSCRIPTEN_KEEPALIVE void sitter_set_hidden(int hidden) {
    if (!platform::page) return;
    platform::page->driver->SetAway(*platform::page->loop, hidden != 0, platform::page->driver->Upright());
    platform::Schedule();
}

// The phone was turned upright (the page shows its turn screen) or back on its side.
EMSCRIPTEN_KEEPALIVE void sitter_set_upright(int upright) {
    if (!platform::page) return;
    platform::page->driver->SetAway(*platform::page->loop, platform::page->driver->Hidden(), upright != 0);
    platform::Schedule();
}

// Input reached the page (or it changed size): the loop takes it at the next animation frame.
EMSCRIPTEN_KEEPALIVE void sitter_wake() {
    if (!platform::page) return;
    platform::page->loop->Wake();
    platform::Schedule();
}

// The browser keeps nothing of this page (no IndexedDB, storage full): said once, and the game goes on.
EMSCRIPTEN_KEEPALIVE void sitter_storage_failed() {
    static bool told = false;
    if (told) return;
    told = true;
    platform::Log::Error("browser storage unavailable: progress will not be kept");
}
}
