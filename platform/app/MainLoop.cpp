#include "platform/app/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/app/Driver.h"
#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"

namespace platform {
namespace {
// A frame step never spans more than this: after a stall the game goes on instead of leaping.
constexpr double kLongestStep = 0.1;
// Live frames that fall this far behind their beat start a new one instead of racing to catch up.
constexpr double kBehindBeat = 0.25;
constexpr double kForever = std::numeric_limits<double>::infinity();
}  // namespace

MainLoop::MainLoop(Engine& engine, Driver& driver) : engine_(engine), driver_(driver) {
    lastFrame_ = nextFrame_ = driver_.Now();
}

void MainLoop::Pointer(const PointerEvent& e) {
    engine_.Input().Push(e);
    woken_ = true;
}

void MainLoop::SetPaused(bool paused) {
    if (paused == paused_) return;
    // The time slept until the app goes away was spent in the foreground: it is game time before anything
    // hears of the pause (a sound cut off by it plays until now).
    if (paused) CatchUp();
    paused_ = paused;
    resumed_ = !paused;
    engine_.Pause(paused);
    woken_ = true;
}

void MainLoop::Resized(Vec2 size) {
    engine_.SetScreen(size);
    RedrawAll();
}

void MainLoop::DensityChanged(float density) {
    engine_.SetDensity(density);
    RedrawAll();
}

void MainLoop::RedrawAll() {
    redrawAll_ = true;
    woken_ = true;
}

double MainLoop::NextStepAt() const {
    if (paused_) return kForever;
    if (first_ || (woken_ && !live_)) return lastFrame_;
    return nextFrame_;
}

void MainLoop::CatchUp() {
    if (driver_.FixedFrames() || paused_ || live_ || first_) return;
    const double now = driver_.Now();
    if (now <= lastFrame_) return;
    engine_.GetScene().PassTime(now - lastFrame_);
    engine_.GetClock().Advance(std::chrono::duration<double>(now - lastFrame_));
    lastFrame_ = now;
    // Sound that follows game time (the headless output file) catches up with it too.
    Audio::Frame();
}

bool MainLoop::Iterate() {
    if (engine_.QuitRequested()) return false;
    if (driver_.FixedFrames()) {
        if (!first_ && !driver_.PollEvents(*this)) return false;
        driver_.WaitUntil(0);
        RunFrame(driver_.Now());
        return true;
    }
    if (!first_) {
        // Events that arrived while a frame ran are taken at once; otherwise sleep until something is due.
        if (!woken_ || live_) driver_.WaitUntil(paused_ ? kForever : nextFrame_);
        if (!driver_.PollEvents(*this)) return false;
    }
    double now = driver_.Now();
    if (paused_) {
        // In the background nothing runs and nothing is drawn; the first frame back is an ordinary step.
        lastFrame_ = now;
        live_ = true;
        woken_ = false;
        return true;
    }
    if (resumed_) {
        // Back from the background: the time away is not game time; the next frame is an ordinary step.
        resumed_ = false;
        lastFrame_ = now - 1.0 / engine_.TargetFrameRate();
        nextFrame_ = now;
    }
    // While live, frames keep their beat and events wait for the next one; asleep, an event wakes a frame.
    if (first_ || now >= nextFrame_ || (woken_ && !live_)) RunFrame(now);
    return true;
}

void MainLoop::RunFrame(double now) {
    Scene& scene = engine_.GetScene();
    const bool fixed = driver_.FixedFrames();
    double elapsed = fixed ? driver_.FixedFrameTime() : std::max(0.0, now - lastFrame_);
    float dt = fixed ? driver_.FixedFrameTime() : float(std::min(elapsed, kLongestStep));
    // Time slept through with nothing to do passes as game time between frames: timed waits come due, while
    // the frame itself keeps an ordinary step (a fade started now begins at its start).
    if (!fixed && !live_ && elapsed > dt) scene.PassTime(elapsed - dt);
    engine_.GetClock().Advance(std::chrono::duration<double>(fixed || !live_ ? elapsed : dt));
    scene.SetCheckingWakeFrame(!fixed && !live_ && !first_);
    engine_.Tick(dt, now);
    scene.SetCheckingWakeFrame(false);
    if (!fixed && engine_.Draw(redrawAll_)) driver_.Present(engine_.DrawnRects());
    if (!fixed) redrawAll_ = false;
    ++frames_;
    if (first_) {
        first_ = false;
        // The app does not hear that it is in the foreground at launch: it is told once here.
        engine_.Pause(false);
    }
    bool wasLive = live_;
    double need = scene.NextFrameNeeded();
    // A frame whose drawing moved something (its layout pass marked a change: a window kept on the resized
    // screen, a list that shrank) is followed by one more, so that what reacts to it settles before the
    // loop sleeps; a frame that only drew a new text or picture is not.
    live_ = scene.Dirty() || need == Scene::kNow || engine_.Input().Pending();
    double period = 1.0 / engine_.TargetFrameRate();
    if (live_)
        nextFrame_ =
            wasLive && now - nextFrame_ <= kBehindBeat ? std::max(nextFrame_ + period, now) : now + period;
    else
        nextFrame_ = need >= Scene::kNever ? kForever : now + (need - scene.GetTime().time);
    lastFrame_ = now;
    woken_ = false;
}

}  // namespace platform
