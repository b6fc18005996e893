#pragma once
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/PointerInput.h"
#include "platform/input/TouchGestures.h"

namespace platform {

class Renderer;

// The running game's context: the scene, the clock, the random source, the screen, input and the
// renderer. One exists while the game runs; the drivers make it and feed it frames.
class Engine {
public:
    Engine(std::unique_ptr<Clock> clock, uint64_t seed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet();

    Scene& GetScene() { return *scene_; }
    Clock& GetClock() { return *clock_; }
    Random& GetRandom() { return random_; }
    PointerInput& Input() { return input_; }
    TouchGestures& Gestures() { return *gestures_; }
    const Time& GetTime() const { return scene_->GetTime(); }

    // Screen size in pixels, and the part free of notches and system bars.
    Vec2 ScreenSize() const { return screen_; }
    Rect SafeArea() const { return safeArea_; }
    void SetScreen(Vec2 size, Rect safeArea);
    void SetScreen(Vec2 size) { SetScreen(size, {0, 0, size.x, size.y}); }

    Renderer* GetRenderer() const { return renderer_; }
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

    // One frame: input, updates, routines, late updates, end of frame, destruction.
    void Tick(float dt, double realtime);
    // Brings every node's screen rectangle up to date (done before input and drawing anyway).
    void Layout();
    // Draws the frame if anything visible changed (or when forced); returns whether it drew.
    bool Draw(bool force = false);
    // The app's pause notification.
    void Pause(bool paused);

private:
    std::unique_ptr<Clock> clock_;
    Random random_;
    std::unique_ptr<Scene> scene_;
    PointerInput input_;
    std::unique_ptr<TouchGestures> gestures_;
    Renderer* renderer_ = nullptr;
    Vec2 screen_{1280, 720};
    Rect safeArea_{0, 0, 1280, 720};
    int targetFrameRate_ = 60;
};

}  // namespace platform
