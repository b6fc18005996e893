#pragma once
#include "platform/core/Math.h"

namespace platform {

class Driver;
class Engine;
struct PointerEvent;

// The game's main loop, one step at a time, for any driver: a desktop window's loop calls `Iterate` until
// it returns false, the headless driver as its script lets time pass, a browser page when `NextStepAt` says.
//
// In a window a frame runs every 1/TargetFrameRate seconds while anything is live: input arrived, an
// animation, fade or routine runs, a component needs ticks, or the last frame changed what is shown.
// Otherwise the loop sleeps until the next event or the next deadline the scene names (a routine's wait,
// a requested frame), and the frame after the sleep spans the time slept.
class MainLoop {
public:
    MainLoop(Engine& engine, Driver& driver);

    // One step: waits (in a window) until a frame is due or an event arrives, takes the events, runs the
    // frame when one is due (updates, routines, drawing what changed, showing it). False once the app
    // should quit.
    bool Iterate();

    // What drivers report.
    void Pointer(const PointerEvent& e);
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // The screen changed size (pixels): everything is laid out and drawn again.
    void Resized(Vec2 size);
    // The screen's pixels per dp changed (the page's device pixel ratio, a window moved to another display).
    void DensityChanged(float density);
    // The window system lost what was shown: it is drawn again in full.
    void RedrawAll();
    // Something outside the frames is about to change the game (an automation action): a sleeping loop
    // first passes the time slept as game time, so that what the change starts is timed from now, as it
    // would be in a frame.
    void CatchUp();
    // Something outside the frames changed the game (an automation action, the world's clock set): the
    // next step runs a frame at once, or at the next beat while live, as for an event.
    void Wake() { woken_ = true; }

    // When the loop wants its next step, on the driver's clock: now or soon while live, the next deadline
    // while it sleeps, infinity when only an event can wake it (a page schedules its next call by this).
    double NextStepAt() const;

    // Frames run so far (tests and benchmarks).
    uint64_t FramesRun() const { return frames_; }

private:
    void RunFrame(double now);

    Engine& engine_;
    Driver& driver_;
    bool first_ = true;
    bool paused_ = false;
    bool resumed_ = false;
    bool woken_ = false;     // an event the game sees arrived since the last frame
    bool redrawAll_ = true;  // draw the whole screen at the next frame
    bool live_ = true;       // the last frame asked for the next one at the frame rate
    double lastFrame_ = 0;   // driver time of the last frame
    double nextFrame_ = 0;   // driver time the next frame is due
    uint64_t frames_ = 0;
};

}  // namespace platform
