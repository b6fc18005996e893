#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace platform {

class Component;

// Where scene objects (nodes that are not UI: no layout rectangle, no canvas) show on the screen, so that a
// change of one marks only where it was drawn and where it is drawn next. The 2D layer answers (the engine
// installs it with Scene::SetWorldPlaces); without it, a change of a scene object marks the whole screen.
class WorldPlaces {
public:
    // The box around the rectangles added to it (screen pixels).
    struct Extent {
        Rect box;
        bool any = false;
        void Add(const Rect& r);
    };
    virtual ~WorldPlaces() = default;
    // Adds where the node's own drawing was last drawn. False when a change of the node moves everything
    // seen through a camera (it holds one).
    virtual bool Drawn(const Node& node, Extent& out) const = 0;
    // Adds where the node's own drawing goes as the tree is laid out now; false when that is not known.
    virtual bool Placed(const Node& node, Extent& out) const = 0;
};

// The live tree of nodes and its frame loop: updates, routines, late updates, end of frame, destruction.
class Scene {
public:
    Scene();
    ~Scene();

    Node& Root() { return *root_; }
    const Time& GetTime() const {
#ifndef NDEBUG
        if (inUpdate_) watchedReadTime_ = true;
#endif
        return time_;
    }
    RoutineScheduler& Routines() {
        return routines_;
    }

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
    // Game time that passes without a frame (a window's loop slept with nothing to do).
    void PassTime(double seconds) {
        time_.time += seconds;
        routines_.SetTime(time_.time);
    }

    // Destroys requested nodes and components now (normally at the end of the frame).
    void FlushDestroyed();
    // Sends the app's pause notification to every active component.
    void BroadcastPause(bool paused);
    // Tells every live component that the app is closing.
    void BroadcastQuit();

    // The children of this node changed (added, removed, shown, hidden, destroyed, reordered): the
    // components watching one of them are told.
    void SiblingsChanged(const Node& parent);
    // Counts those changes anywhere in the tree.
    uint64_t SiblingChanges() const { return siblingChanges_; }

    // Something visible changed: anywhere on the screen (the next frame is drawn whole), what a node and
    // its children show (where they were last laid out or drawn and where they will be), a part of what a
    // node shows (only there, in pixels: a tile of a map), or where a node moved from and to (pixels).
    void MarkDirty() {
        dirty_ = true;
        damageAll_ = true;
        ++changes_;
    }
    // Counts the changes marked anywhere on the screen (MarkDirty without a node).
    uint64_t ScreenChanges() const { return changes_; }
    void MarkDirty(const Node& node);
    void MarkDirty(const Node& node, const Rect& part);
    void MarkDirty(const Rect& from, const Rect& to);
    // The 2D layer's answer to where scene objects show (nullptr: none, a scene object's change marks the
    // whole screen).
    static void SetWorldPlaces(const WorldPlaces* places);
    // Where the node and its shown children are drawn as the tree is laid out now (pixels): UI nodes at
    // their rectangles, scene objects where the camera shows them. nullopt when some of it has no known
    // place; a rectangle of no size when nothing shows.
    static std::optional<Rect> ShownBounds(const Node& node);
    bool Dirty() const {
        return dirty_;
    }
    void ClearDirty() {
        dirty_ = false;
    }
    // What changed since the last call, in whole screen pixels, once the tree is laid out: `all`, or
    // rectangles (they may overlap).
    struct Damage {
        bool all = false;
        std::vector<Rect> rects;
    };
    Damage TakeDamage();

    // The tree has just been laid out for a screen of this size: at a new size, the components watching
    // the screen size hear of it.
    void ScreenLaidOut(Vec2 size);

    // The scene that is running (the one most recently made); nullptr before any.
    static Scene* Current();

    // When the next frame is needed, for a loop that sleeps while nothing happens: `kNow` while something
    // needs every frame (a component's ticks, a routine waiting a frame, a component not started yet),
    // else the game time of the earliest timed wait or requested frame, else `kNever`.
    static constexpr double kNow = 0, kNever = 1e300;
    double NextFrameNeeded();
    // Asks for a frame at this game time (a clock to change at the next minute).
    void RequestFrameAt(double gameTime);

    // Debug builds check the frames a sleeping loop wakes for (it believed nothing was live): a component
    // whose Update reads the frame's time and changes what is drawn then, while it neither needs ticks
    // nor asked for a frame, keeps time the loop does not know about and goes stale in a window. It is
    // reported once, in one log line naming it and its node.
    void SetCheckingWakeFrame(bool on) {
        checkingWake_ = on;
    }
    // How many components the check reported in this process (a headless run fails on any).
    static int StaleUpdatesReported();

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
    // Takes a component that goes now off every list.
    void Forget(Component* c);
    // A change of a camera moves every scene object: each world group is marked where it was drawn and
    // counts the change (a window kept as a picture with scene objects in it is drawn anew).
    void MarkWorldMoved();
    // Counts a change of what the node shows; false when the whole screen is drawn anyway.
    bool NoteChange(const Node& node);
    // The node's new place is marked once the tree is laid out.
    void PlaceAfterLayout(const Node& node);
    template <class F>
    void ForEachLive(F&& f);
    // The components that take part in one phase of the frame, in the order they awoke. A component that
    // goes, or turns out not to take part, leaves a hole that is closed before the next pass, so a pass may
    // run callbacks that add or remove components.
    struct PhaseList {
        std::vector<Component*> items;
        bool holes = false;
        int passes = 0;  // passes running over it (a callback may start another)
        void Remove(Component* c);
        void Compact();
    };
    // Calls `f` on each component of the list that is live, started and shown, in order; entries for which
    // `f` returns false are taken off the list. Components added meanwhile wait for the next pass.
    template <class F>
    void ForEachIn(PhaseList& list, F&& f);
    void RunUpdate(Component& c);

    std::unique_ptr<Node> root_;
    Time time_;
    double fixedAccumulator_ = 0;
    RoutineScheduler routines_;
    std::vector<Component*> live_;  // awoken components, in the order they awoke
    PhaseList starting_, fixedUpdating_, updating_, lateUpdating_, ticking_;
    std::vector<Ref<Component>> screenWatchers_;
    std::vector<std::pair<Ref<Component>, Ref<Node>>> siblingWatchers_;  // who watches whose siblings
    Vec2 laidOutScreen_{};
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    bool dirty_ = true;
    uint64_t changes_ = 0;
    uint64_t siblingChanges_ = 0;
    struct FrameRequest {
        double time;
        const Component* by;  // the component whose Update asked, if one did
    };
    std::vector<FrameRequest> requestedFrames_;
    bool checkingWake_ = false;
#ifndef NDEBUG
    const Component* inUpdate_ = nullptr;  // the component in its Update
    mutable bool watchedReadTime_ = false;
    bool watchedDirtied_ = false;
#endif
    bool damageAll_ = true;
    std::vector<Rect> damage_;
    std::vector<Ref<Node>> damagedNodes_;  // their new place is added once the tree is laid out
};

}  // namespace platform
