#include "platform/headless/HeadlessDriver.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdio>

#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/app/MainLoop.h"
#include "platform/core/Log.h"
#include "platform/headless/PrintUrlOpener.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/Links.h"

namespace platform {
namespace {

// No window and no events: a virtual clock that each step moves on by the fixed frame time, and an
// offscreen picture drawn when a script asks for one.
class OffscreenDriver final : public Driver {
public:
    OffscreenDriver(Vec2 size, float dt) : renderer_(int(size.x), int(size.y)), dt_(dt) {}
    Renderer& GetRenderer() override { return renderer_; }
    double Now() override { return now_; }
    bool PollEvents(MainLoop&) override { return true; }
    void WaitUntil(double) override { now_ += dt_; }
    void Present(const std::vector<Rect>&) override {}
    bool FixedFrames() const override { return true; }
    float FixedFrameTime() const override { return dt_; }

private:
    SdlRenderer renderer_;
    float dt_;
    double now_ = 0;
};

}  // namespace

int RunHeadless(const LaunchOptions& options, const GameEntry& entry) {
    std::optional<ScriptRunner> script;
    if (!options.script.empty()) {
        std::string error;
        auto text = ScriptRunner::ReadScript(options.script, error);
        if (!text) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return ScriptRunner::kScriptError;
        }
        script = ScriptRunner::Parse(*text, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return ScriptRunner::kScriptError;
        }
    }

    Links::SetOpener(std::make_unique<PrintUrlOpener>());
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    int status = 0;
    {
        TimePoint start = options.clock ? *options.clock : std::chrono::system_clock::now();
        uint64_t seed = options.seed ? *options.seed : 1;
        Engine engine(std::make_unique<VirtualClock>(start), seed);
        engine.SetScreen(options.size);
        engine.SetDensity(DensityOfDpi(options.dpi ? *options.dpi : kBaseDpi));
        OffscreenDriver driver(options.size, options.dt);
        engine.SetRenderer(&driver.GetRenderer());
        MainLoop loop(engine, driver);
        entry();
        loop.Iterate();
        if (script)
            status = script->Run(engine, driver.GetRenderer(), options.dt, [&loop] { loop.Iterate(); });
        else
            engine.Draw(true);
    }
    Log::CloseFile();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}

}  // namespace platform
