#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace platform {

class Component;

// The live tree of nodes and its frame loop: updates, routines, late updates, end of frame, destruction.
class Scene {
public:
    Scene();
    ~Scene();

    Node& Root() { return *root_; }
    const Time& GetTime() const { return time_; }
    RoutineScheduler& Routines() { return routines_; }

    // One frame of the loop, minus input and drawing (the engine does those around it).
    void BeginFrame(float dt, double realtime);
    void RunUpdates();
    void FinishFrame();
    void Frame(float dt) {
        BeginFrame(dt, time_.realtimeSinceStartup + dt);
        RunUpdates();
        FinishFrame();
    }

    // Destroys every node and component now, last child first, with the usual callbacks. Callbacks may still
    // use the scene, even add nodes; those are destroyed too.
    void DestroyAll();
    // Destroys requested nodes and components now (normally at the end of the frame).
    void FlushDestroyed();
    // Sends the app's pause notification to every active component.
    void BroadcastPause(bool paused);
    // Tells every live component that the app is closing.
    void BroadcastQuit();

    // Called whenever something visible may have changed.
    void MarkDirty() { dirty_ = true; }
    bool Dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

    // The scene that is running (the one most recently made); nullptr before any.
    static Scene* Current();

private:
    friend class Node;
    friend class Component;
    void OnActivated(Node& node);
    void OnDeactivated(Node& node);
    void AwakeAndEnable(Component& c);
    void Disable(Component& c);
    void RequestDestroy(Node& node);
    void RequestDestroy(Component& c);
    void DestroyNow(Node& node);
    void DestroyComponentNow(Component& c);
    void Unregister(Component& c);
    template <class F>
    void ForEachLive(F&& f);

    std::unique_ptr<Node> root_;
    Time time_;
    double fixedAccumulator_ = 0;
    RoutineScheduler routines_;
    std::vector<Component*> live_;  // awoken components, in the order they awoke
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    bool dirty_ = true;
};

}  // namespace platform
