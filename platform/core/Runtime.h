#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace platform {

// What every layer of the running game shares: the scene, the clock, the random source and the screen.
// The engine (platform/app) is one; code below the engine reaches it through `Runtime::Get()`.
class Runtime {
public:
    Runtime(std::unique_ptr<Clock> clock, uint64_t seed);
    virtual ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Get();
    static Runtime* TryGet();

    Scene& GetScene() { return *scene_; }
    Clock& GetClock() { return *clock_; }
    Random& GetRandom() { return random_; }
    const Time& GetTime() const { return scene_->GetTime(); }

    // Screen size in pixels, and the part free of notches and system bars.
    Vec2 ScreenSize() const { return screen_; }
    Rect SafeArea() const { return safeArea_; }
    void SetScreen(Vec2 size, Rect safeArea);
    void SetScreen(Vec2 size) { SetScreen(size, {0, 0, size.x, size.y}); }
    // Screen pixels per dp (density-independent pixel: 1/160 inch); 1 unless the driver knows better.
    float Density() const { return density_; }
    void SetDensity(float density);

    // The game asks to end (the player shut down): the loop stops after this frame and the app quits as
    // it does when its window is closed. A page can't close itself: there `CanQuit()` is false.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    bool CanQuit() const { return canQuit_; }
    void SetCanQuit(bool canQuit) { canQuit_ = canQuit; }

protected:
    // Destroys the scene's nodes now, while what the owner wired around them still exists.
    // The scene stays reachable while its nodes go, since their clean-up may still ask for it.
    void DestroyScene() {
        if (scene_) scene_->DestroyAll();
        scene_.reset();
    }

private:
    std::unique_ptr<Clock> clock_;
    Random random_;
    std::unique_ptr<Scene> scene_;
    Vec2 screen_{1280, 720};
    Rect safeArea_{0, 0, 1280, 720};
    bool quitRequested_ = false;
    bool canQuit_ = true;
    float density_ = 1;
};

}  // namespace platform
