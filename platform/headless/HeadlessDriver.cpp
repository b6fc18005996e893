#include "platform/headless/HeadlessDriver.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/app/MainLoop.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/headless/PrintUrlOpener.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/services/Links.h"

namespace platform {
namespace {

// No window: a virtual clock and an offscreen picture. By default it sleeps as a window does: a wait moves
// the clock to the deadline the loop names, or to the end of the time the script lets pass, whichever
// comes first, and the script's events wake it. With `--every-frame` each step of the loop is one frame of
// the fixed frame time instead, whatever is due.
class OffscreenDriver final : public Driver {
public:
    OffscreenDriver(Vec2 size, float dt, bool everyFrame)
        : renderer_(int(size.x), int(size.y)), dt_(dt), everyFrame_(everyFrame) {}
    Renderer& GetRenderer() override { return renderer_; }
    double Now() override { return now_; }
    bool PollEvents(MainLoop& loop) override {
        for (const Event& e : queued_) {
            if (e.kind == Event::Kind::Pause)
                loop.SetPaused(e.paused);
            else if (e.kind == Event::Kind::Pointer)
                loop.Pointer(e.pointer);
            else
                loop.Wake();
        }
        queued_.clear();
        return true;
    }
    void WaitUntil(double until) override {
        if (everyFrame_)
            now_ += dt_;
        else if (queued_.empty())
            now_ = std::max(now_, std::min(until, limit_));
    }
    // The picture stays in the offscreen surface.
    void Present(const std::vector<Rect>&) override {}
    bool FixedFrames() const override { return everyFrame_; }
    float FixedFrameTime() const override { return dt_; }

    // The script's side.
    void Queue(const PointerEvent& e) { queued_.push_back({Event::Kind::Pointer, false, e}); }
    void QueuePause(bool paused) { queued_.push_back({Event::Kind::Pause, paused, {}}); }
    void QueueWake() { queued_.push_back({Event::Kind::Wake, false, {}}); }
    // The clock goes no further than this in a wait.
    void LetTimeRunTo(double limit) { limit_ = limit; }

private:
    struct Event {
        enum class Kind { Pointer, Pause, Wake } kind;
        bool paused;
        PointerEvent pointer;
    };
    OffscreenRenderer renderer_;
    float dt_;
    bool everyFrame_;
    double now_ = 0;
    double limit_ = 0;
    std::vector<Event> queued_;
};

// A script's time on the headless loop.
class HeadlessLoop final : public ScriptLoop {
public:
    HeadlessLoop(Engine& engine, OffscreenDriver& driver, MainLoop& loop, bool everyFrame, float dt)
        : engine_(engine), driver_(driver), loop_(loop), everyFrame_(everyFrame), dt_(dt) {}

    void Frames(int64_t count) override {
        if (everyFrame_) {
            StepFrames(count);
            return;
        }
        Wait(double(count) / engine_.TargetFrameRate());
    }

    void Wait(double seconds) override {
        if (everyFrame_) {
            StepFrames(int64_t(std::ceil(seconds / dt_ - 1e-6)));
            return;
        }
        // A hair over, so that a frame due on the last beat of the wait runs in it.
        RunUntil(driver_.Now() + seconds + 1e-9, false);
    }

    void Pointer(const PointerEvent& e) override {
        if (everyFrame_) {
            engine_.Input().Push(e);
            loop_.Iterate();
            return;
        }
        driver_.Queue(e);
        // A live loop takes it at its next beat, a sleeping one at once.
        RunUntil(driver_.Now() + kLongestEventWait, true);
    }

    void BeforeOutsideChange() override { loop_.CatchUp(); }
    bool DrawsFrames() const override { return !everyFrame_; }
    void AfterOutsideChange() override {
        if (!everyFrame_) driver_.QueueWake();
    }

    void SetPaused(bool paused) override {
        if (everyFrame_) {
            engine_.Pause(paused);
            return;
        }
        driver_.QueuePause(paused);
        RunUntil(driver_.Now(), true);
    }

private:
    // At most this long for the frame that takes an event (a live loop's next beat is sooner).
    static constexpr double kLongestEventWait = 1.0;

    // --every-frame: that many frames of the fixed step, or fewer when the game quits.
    void StepFrames(int64_t count) {
        for (; count > 0 && loop_.Iterate(); --count) {
        }
    }

    void RunUntil(double limit, bool untilFrame) {
        driver_.LetTimeRunTo(limit);
        const uint64_t frames = loop_.FramesRun();
        do {
            const double before = driver_.Now();
            const bool paused = loop_.Paused();
            // The game asked to quit (its Shut down): the script's time ends here.
            if (!loop_.Iterate()) return;
            // In the background no frame runs, but the world's clock goes on as it does for a window.
            if (paused && loop_.Paused())
                engine_.GetClock().Advance(std::chrono::duration<double>(driver_.Now() - before));
        } while (driver_.Now() < limit && !(untilFrame && loop_.FramesRun() != frames));
    }

    Engine& engine_;
    OffscreenDriver& driver_;
    MainLoop& loop_;
    bool everyFrame_;
    float dt_;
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
        script = ScriptRunner::Parse(std::move(*text), error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return ScriptRunner::kScriptError;
        }
    }

    Links::SetOpener(std::make_unique<PrintUrlOpener>());
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Sound goes nowhere unless SDL_AUDIODRIVER=disk asks for a file (SDL_DISKAUDIOFILE names it): then
    // the file holds the run's mixed output at game time, written as fast as the frames run.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    setenv("SDL_DISKAUDIODELAY", "0", 0);
    Audio::Configure({.device = true, .followGameTime = true});
    SDL_Init(0);
    TTF_Init();
    int status = 0;
    {
        TimePoint start = options.clock ? *options.clock : std::chrono::system_clock::now();
        uint64_t seed = options.seed ? *options.seed : 1;
        Engine engine(std::make_unique<VirtualClock>(start), seed);
        engine.SetScreen(options.size);
        engine.SetDensity(DensityOfDpi(options.dpi ? *options.dpi : kBaseDpi));
        OffscreenDriver driver(options.size, options.dt, options.everyFrame);
        engine.SetRenderer(&driver.GetRenderer());
        engine.SetCheckingRedraw(options.checkRedraw && !options.everyFrame);
        MainLoop loop(engine, driver);
        entry();
        loop.Iterate();
        HeadlessLoop scriptLoop(engine, driver, loop, options.everyFrame, options.dt);
        if (script)
            status = script->Run(engine, driver.GetRenderer(), scriptLoop);
        else
            engine.Draw(true);
        // The script's last wait is game time too: the sound output holds the whole run.
        loop.CatchUp();
        if (status == ScriptRunner::kOk && Scene::StaleUpdatesReported() > 0) {
            std::printf(
                "loop check failed: %d component(s) kept time the loop did not know about (see the log)\n",
                Scene::StaleUpdatesReported());
            status = ScriptRunner::kExpectFailed;
        }
        if (status == ScriptRunner::kOk && engine.RedrawFaults() > 0) {
            std::printf(
                "redraw check failed: %d frame(s) drawn in parts differ from a full redraw (see the log)\n",
                engine.RedrawFaults());
            status = ScriptRunner::kExpectFailed;
        }
        if (status == ScriptRunner::kOk && engine.LayoutFaults() > 0) {
            std::printf("layout check failed: %d pass(es) differ from a whole layout (see the log)\n",
                        engine.LayoutFaults());
            status = ScriptRunner::kExpectFailed;
        }
    }
    Log::CloseFile();
    TTF_Quit();
    SDL_Quit();
    return status;
}

}  // namespace platform
