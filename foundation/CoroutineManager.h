#pragma once
#include "foundation/RoutineHost.h"
#include "foundation/SingletonClass.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// Runs timed routines for code that has no scene node of its own, on one hidden, always-alive host.
class CoroutineManager : public SingletonClass<CoroutineManager> {
public:
    // The first call of the start-up sequence: makes the node "CoroutineManager" and its host.
    void Initialize();
    // Starts the routine on the host; it runs until it ends or is stopped.
    platform::RoutineHandle Start(platform::Routine routine);
    void Stop(platform::RoutineHandle handle);
    // Work to do when the app closes (routines no longer run then), in the order given.
    void AtQuit(std::function<void()> work);
    RoutineHost* Host() const { return host.Get(); }

private:
    friend class SingletonClass<CoroutineManager>;
    CoroutineManager() = default;
    platform::Ref<RoutineHost> host;
};
