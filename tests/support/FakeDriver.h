#pragma once
#include <limits>
#include <vector>

#include "platform/app/Driver.h"
#include "platform/app/MainLoop.h"
#include "platform/input/PointerEvent.h"
#include "tests/support/RecordingRenderer.h"

// A driver on a clock the test moves: a wait jumps to its deadline (as if slept through) unless an event is
// queued, and every wait is recorded.
class FakeDriver final : public platform::Driver {
public:
    explicit FakeDriver(bool fixed) : fixed_(fixed) {}
    platform::Renderer& GetRenderer() override { return renderer; }
    double Now() override { return now; }
    bool PollEvents(platform::MainLoop& loop) override {
        for (auto& e : queued) loop.Pointer(e);
        queued.clear();
        return !quit;
    }
    void WaitUntil(double until) override {
        waits.push_back(until);
        if (fixed_) {
            now += 0.1;
        } else if (queued.empty() && until > now) {
            now = until == std::numeric_limits<double>::infinity() ? now + 3600 : until;
        }
    }
    void Present(const std::vector<platform::Rect>& drawn) override {
        ++presents;
        lastPresented = drawn;
    }
    bool FixedFrames() const override { return fixed_; }
    float FixedFrameTime() const override { return 0.1f; }

    RecordingRenderer renderer;
    double now = 0;
    std::vector<double> waits;
    std::vector<platform::PointerEvent> queued;
    int presents = 0;
    std::vector<platform::Rect> lastPresented;
    bool quit = false;

private:
    bool fixed_;
};
