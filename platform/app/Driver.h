#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class MainLoop;
class Renderer;

// The platform's side of the main loop: where events come from, the clock frames are timed by, and where
// drawn frames go. The window driver (platform/sdl) reads SDL's events, sleeps in them and shows frames
// in its window; the headless driver (platform/headless) sleeps the same way on a virtual clock, woken by
// the script's events, and draws offscreen.
class Driver {
public:
    virtual ~Driver() = default;

    virtual Renderer& GetRenderer() = 0;
    // Seconds since the start on the driver's clock (real time in a window).
    virtual double Now() = 0;
    // Hands the events waiting now to the loop (pointer input, pause, size); false once the app should quit.
    virtual bool PollEvents(MainLoop& loop) = 0;
    // Blocks until an event arrives or the clock reaches `until`. With fixed frames it moves the clock on
    // by one frame instead.
    virtual void WaitUntil(double until) = 0;
    // Shows the frame just drawn: the whole screen, or only these rectangles (whole pixels) when given.
    virtual void Present(const std::vector<Rect>& drawn) = 0;

    // Headless with --every-frame: every step of the loop is one frame of a fixed length, whatever is due;
    // nothing is drawn unless asked for.
    virtual bool FixedFrames() const { return false; }
    virtual float FixedFrameTime() const { return 1.0f / 60; }
};

}  // namespace platform
