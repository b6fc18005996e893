#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {

// Runs the timed routines of one scene, each owned by a host component.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the routine up to its first wait; it is then advanced once per frame.
    RoutineHandle Start(Component* host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllFor(const Component* host);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Called with the error's text when a routine throws (the routine ends, the game goes on); the crash
    // reporter installs one.
    using FailureHook = void (*)(std::string_view what);
    static void SetFailureHook(FailureHook hook);

    // The game time that waits measure against; set at the start of each frame.
    void SetTime(double gameTime) { gameTime_ = gameTime; }
    // Frame phases: after the updates, and at the end of the frame.
    void StepFrame(double gameTime);
    void StepEndOfFrame();
    // The game time at which the next waiting routine goes on: now (the current time) when one waits for
    // a frame, +infinity when none waits for time.
    double NextWake() const;

    // The scheduler whose routine is running now (awaiters record their wait on it).
    static RoutineScheduler* Current();

private:
    friend struct WaitSeconds;
    friend struct WaitFrame;
    friend struct WaitEndOfFrame;
    friend struct WaitRoutine;
    friend struct Routine::NestedAwaiter;

    enum class Wait { None, Frame, Seconds, EndOfFrame, Routine };
    struct Entry {
        uint64_t id = 0;
        Routine::Handle coroutine;
        Ref<Component> host;
        const Component* hostKey = nullptr;
        Wait wait = Wait::None;
        double wakeTime = 0;
        uint64_t waitFor = 0;
        uint64_t wakeFrame = 0;
        uint64_t nested = 0;  // the routine this one started with co_await and waits on
        bool running = false;
        bool finished = false;
        bool stopped = false;
    };

    Entry* Find(uint64_t id) const;
    void Resume(Entry& entry);
    void WakeWaitersOf(uint64_t id);
    bool HostAlive(const Entry& entry) const;
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;  // frames whose end has passed
    double gameTime_ = 0;
    Entry* current_ = nullptr;
};

}  // namespace platform
