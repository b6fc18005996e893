/*
 * Drives a scene's components through each frame and works out what must be redrawn and when the
 * next frame is due. BeginFrame sets the time, RunUpdates calls the components and steps the
 * routines, and FinishFrame runs end-of-frame routines and then frees what was asked to go.
 * Changes gather as damage through MarkDirty until TakeDamage collects them after layout. The live
 * and phase lists hold plain pointers, added by AwakeAndEnable and removed by Forget, so a
 * component must be forgotten before its memory goes.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

// Index of this file:
// [SECTION] Construction and the current scene
// [SECTION] Frame phases
// [SECTION] Damage and frame requests
// [SECTION] Broadcasts
// [SECTION] Activation and enabling
// [SECTION] Deferred destruction

namespace platform {
namespace {
Scene* g_current = nullptr;

// Children come before their parent: for A with children B and C the order is B, C, A.
void CollectPostOrder(Node& node, std::vector<Node*>& out) {
    for (auto& c : node.Children()) CollectPostOrder(*c, out);
    out.push_back(&node);
}
}  // namespace

// [SECTION] Construction and the current scene

Scene::Scene() : root_(std::make_unique<Node>("Scene")) {
    root_->scene_ = this;
    g_current = this;
}

Scene::~Scene() {
    DestroyAll();
    if (g_current == this) g_current = nullptr;
}

void Scene::DestroyAll() {
    // Tear down with the usual callbacks, so that screens report their closing as they do in play.
    while (root_->ChildCount() > 0 || !root_->components_.empty()) {
        if (root_->ChildCount() > 0)
            DestroyNow(*root_->Child(root_->ChildCount() - 1));
        else if (Component& c = *root_->components_.back(); !c.destroyed_)
            DestroyComponentNow(c);
        else {
            // DestroyComponentNow returns at once for a component already marked, so without this
            // removal the loop would never end.
            root_->components_.pop_back();
            root_->ComponentsChanged();
        }
        FlushDestroyed();
    }
}

Scene* Scene::Current() {
    return g_current;
}

// [SECTION] Frame phases

template <class F>
void Scene::ForEachLive(F&& f) {
    // A copy, because a callback may wake new components and so grow live_.
    std::vector<Component*> snapshot = live_;
    for (Component* c : snapshot)
        if (!c->destroyed_ && !c->destroyRequested_ && !c->node_->IsDestroyRequested() &&
            c->IsActiveAndEnabled())
            f(*c);
}

// Empties the slot instead of erasing it, so that a pass under way keeps its indices.
void Scene::PhaseList::Remove(Component* c) {
    for (Component*& item : items)
        if (item == c) {
            item = nullptr;
            holes = true;
        }
}

void Scene::PhaseList::Compact() {
    // Passes can nest on the same list, so slots are closed up only when none is running.
    if (!holes || passes > 0) return;
    std::erase(items, nullptr);
    holes = false;
}

template <class F>
void Scene::ForEachIn(PhaseList& list, F&& f) {
    list.Compact();
    // Components added during the pass lie beyond n and wait for the next one. A disabled
    // component is skipped but keeps its place.
    const size_t n = list.items.size();
    ++list.passes;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        if (!c || c->destroyed_ || c->destroyRequested_ || c->node_->IsDestroyRequested() ||
            !c->IsActiveAndEnabled())
            continue;
        // f returns false to take the component off the list. The slot is compared again because
        // the call may have removed c and emptied it already.
        if (!f(*c) && list.items[i] == c) {
            list.items[i] = nullptr;
            list.holes = true;
        }
    }
    --list.passes;
}

void Scene::BeginFrame(float dt, double realtime) {
    time_.deltaTime = dt;
    time_.time += dt;
    time_.realtimeSinceStartup = realtime;
    time_.frameCount++;
    // Set before any component runs, so that a routine started in Start or Update measures its
    // wait from this frame.
    routines_.SetTime(time_.time);
}

void Scene::RunUpdates() {
    // Each list holds only the components that act in its phase, so a frame costs what runs in it.
    ForEachIn(starting_, [](Component& c) {
        // Set before the call and dropped from the list after it, so Start runs once. One that
        // wakes during this pass starts next frame, and the later phases skip it until then.
        c.started_ = true;
        c.Start();
        return false;
    });
    fixedAccumulator_ += time_.deltaTime;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. A frame of
    // 1 second runs five steps, and the 0.9 left is then dropped.
    for (int steps = 0; fixedAccumulator_ >= time_.fixedDeltaTime && steps < 5; ++steps) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ForEachIn(fixedUpdating_, [](Component& c) {
            if (!c.started_) return true;
            c.FixedUpdate();
            // Once the flag is set the component leaves this list and costs nothing in later
            // frames.
            return !(c.unused_ & Component::kNoFixedUpdate);
        });
    }
    if (fixedAccumulator_ > time_.fixedDeltaTime) fixedAccumulator_ = 0;  // never spiral after a stall
    ForEachIn(updating_, [this](Component& c) {
        if (!c.started_) return true;
        RunUpdate(c);
        return !(c.unused_ & Component::kNoUpdate);
    });
    routines_.StepFrame(time_.time);
    ForEachIn(lateUpdating_, [](Component& c) {
        if (!c.started_) return true;
        c.LateUpdate();
        return !(c.unused_ & Component::kNoLateUpdate);
    });
}

namespace {
int g_staleReported = 0;
}  // namespace

int Scene::StaleUpdatesReported() {
    return g_staleReported;
}

void Scene::RunUpdate(Component& c) {
#ifdef NDEBUG
    c.Update();
#else
    // Debug builds look for an Update that reads the time and changes the picture though nothing
    // guarantees it another frame. Whether it needs ticks is asked before the call, as Update may
    // change the answer. Each component is reported once.
    const bool check = checkingWake_ && !c.staleReported_ && !c.NeedsTicks();
    inUpdate_ = &c;
    watchedReadTime_ = watchedDirtied_ = false;
    // Update may free its own component, so c is touched afterwards only if this still holds it.
    Ref<Component> alive(&c);
    c.Update();
    inUpdate_ = nullptr;
    if (!check || !alive.Get() || !watchedReadTime_ || !watchedDirtied_) return;
    // An outstanding frame request from this component means it did arrange to be run again.
    for (const FrameRequest& r : requestedFrames_)
        if (r.by == &c) return;
    c.staleReported_ = true;
    ++g_staleReported;
    const std::string& type = c.TypeName();
    Log::Error(
        fmt::format("stale update: {} on {} changed what is drawn on its own time while nothing was "
                    "live (it must need ticks, ask for a frame or time itself in a routine)",
                    type.empty() ? "a component" : type, c.GetNode()->Path()));
#endif
}

// [SECTION] Damage and frame requests

namespace {
const WorldPlaces* g_worldPlaces = nullptr;

// Known means the collected box is complete. MovesView means a scene object has no recorded drawn
// place, so MarkDirty damages all shown world groups; Unknown means no box can be given, and the
// whole screen is damaged.
enum class Shown { Known, MovesView, Unknown };

// What the node and its shown children show on the screen, into `out`: a UI node where it was last laid out,
// a scene object where it was last drawn (`before`) or where it is drawn as laid out now. The node itself
// counts even while hidden: it may just have been hidden.
Shown Bounds(const Node& node, bool self, bool before, WorldPlaces::Extent& out) {
    if (!self && !node.ActiveSelf()) return Shown::Known;
    Shown shown = Shown::Known;
    if (node.IsUi()) {
        const Rect& r = node.ScreenRect();
        if (r.w > 0 && r.h > 0) out.Add(r.Inset(-node.DrawnOverhang()));
    } else if (!g_worldPlaces) {
        return Shown::Unknown;
    } else if (before) {
        if (!g_worldPlaces->Drawn(node, out)) shown = Shown::MovesView;
    } else if (!g_worldPlaces->Placed(node, out)) {
        return Shown::Unknown;
    }
    for (auto& c : node.Children()) {
        // Unknown ends the walk, while MovesView is only remembered, so the boxes of the remaining
        // children are still collected.
        const Shown s = Bounds(*c, false, before, out);
        if (s == Shown::Unknown) return s;
        if (s == Shown::MovesView) shown = s;
    }
    return shown;
}

// Whole pixels around the rectangle, and the pixel beyond each edge that drawing may touch.
Rect Pixels(const Rect& r) {
    // For x 10.2 and width 5, the left edge becomes 9 and the right edge 17, giving a width of 8.
    float l = std::floor(r.x) - 1, t = std::floor(r.y) - 1;
    return {l, t, std::ceil(r.Right()) + 1 - l, std::ceil(r.Bottom()) + 1 - t};
}

// The top nodes of the world groups below a UI node or the root (scene objects hung under one of them).
void WorldGroupTops(Node& under, std::vector<Node*>& out) {
    // Goes no deeper than the first scene object on a path, since Bounds covers what hangs below
    // it. Hidden branches are left out.
    for (auto& c : under.Children()) {
        if (!c->ActiveSelf()) continue;
        if (c->IsUi())
            WorldGroupTops(*c, out);
        else
            out.push_back(c.get());
    }
}
}  // namespace

void WorldPlaces::Extent::Add(const Rect& r) {
    // The first rectangle replaces the box, so its starting value never becomes part of the union.
    box = any ? box.Union(r) : r;
    any = true;
}

void Scene::SetWorldPlaces(const WorldPlaces* places) {
    g_worldPlaces = places;
}

std::optional<Rect> Scene::ShownBounds(const Node& node) {
    WorldPlaces::Extent e;
    // Nothing is returned when a place can't be told; an empty rectangle means the node shows
    // nothing.
    if (Bounds(node, true, false, e) != Shown::Known) return std::nullopt;
    return e.any ? e.box : Rect{};
}

// Returns false once the whole screen is damaged, which spares callers the work of finding boxes.
// The change is counted either way.
bool Scene::NoteChange(const Node& node) {
    dirty_ = true;
    const_cast<Node&>(node).CountChange();
#ifndef NDEBUG
    if (inUpdate_) watchedDirtied_ = true;
#endif
    return !damageAll_;
}

void Scene::MarkDirty(const Node& node) {
    if (!NoteChange(node)) return;
    if (&node == root_.get()) {
        damageAll_ = true;
        return;
    }
    // A move damages two places. The old one is recorded now, before layout overwrites it; the new
    // one is known only after layout, so the node is queued for TakeDamage.
    WorldPlaces::Extent before;
    switch (Bounds(node, true, true, before)) {
        case Shown::Unknown:
            damageAll_ = true;
            return;
        case Shown::MovesView:
            MarkWorldMoved();
            break;
        case Shown::Known:
            break;
    }
    if (before.any) damage_.push_back(Pixels(before.box));
    PlaceAfterLayout(node);
}

void Scene::PlaceAfterLayout(const Node& node) {
    // A node changed several times in a frame needs its new place only once.
    for (auto& n : damagedNodes_)
        if (n.Get() == &node) return;
    damagedNodes_.emplace_back(const_cast<Node*>(&node));
}

// Treats each shown world group as moved: its old place is damaged now and its new one after
// layout. One group without a known place damages the whole screen.
void Scene::MarkWorldMoved() {
    std::vector<Node*> tops;
    WorldGroupTops(*root_, tops);
    for (Node* top : tops) {
        top->CountChange();
        WorldPlaces::Extent before;
        if (Bounds(*top, true, true, before) == Shown::Unknown) {
            damageAll_ = true;
            return;
        }
        if (before.any) damage_.push_back(Pixels(before.box));
        PlaceAfterLayout(*top);
    }
}

void Scene::MarkDirty(const Node& node, const Rect& part) {
    // The caller names the damaged part, so nothing is queued for after layout. An empty part
    // still marks the scene dirty.
    if (NoteChange(node) && part.w > 0 && part.h > 0) damage_.push_back(Pixels(part));
}

void Scene::MarkDirty(const Rect& from, const Rect& to) {
    dirty_ = true;
#ifndef NDEBUG
    if (inUpdate_) watchedDirtied_ = true;
#endif
    if (damageAll_) return;
    if (from.w > 0 && from.h > 0) damage_.push_back(Pixels(from));
    if (to.w > 0 && to.h > 0) damage_.push_back(Pixels(to));
}

// Must run after layout, since it adds the new places of the queued nodes. It also empties the
// record, so each change is handed out once.
Scene::Damage Scene::TakeDamage() {
    Damage out;
    if (!damageAll_) {
        for (auto& ref : damagedNodes_) {
            Node* n = ref.Get();
            // Freed, hidden or moved-away nodes have no new place here; their old one was recorded
            // by MarkDirty.
            if (!n || n->GetScene() != this || !n->ActiveInHierarchy()) continue;
            WorldPlaces::Extent now;
            if (Bounds(*n, true, false, now) != Shown::Known) {
                damageAll_ = true;
                break;
            }
            if (now.any) damage_.push_back(Pixels(now.box));
        }
    }
    out.all = damageAll_;
    if (!out.all) out.rects = std::move(damage_);
    damage_.clear();
    damagedNodes_.clear();
    damageAll_ = false;
    return out;
}

// Answers kNow if a component still has to start, one needs ticks or a routine is due. Otherwise
// the earliest wake or request counts: at time 10, with a routine due at 12 and a request for 11,
// the answer is 11.
double Scene::NextFrameNeeded() {
    starting_.Compact();
    for (Component* c : starting_.items)
        if (c && !c->destroyed_ && !c->destroyRequested_ && c->IsActiveAndEnabled()) return kNow;
    bool ticks = false;
    ForEachIn(ticking_, [&ticks](Component& c) {
        ticks = ticks || c.NeedsTicks();
        return !(c.unused_ & Component::kNoTicks);
    });
    if (ticks) return kNow;
    double next = routines_.NextWake();
    if (next <= time_.time) return kNow;
    // Requests up to the current time are served by this frame; left in, they would keep the
    // answer in the past.
    std::erase_if(requestedFrames_, [this](const FrameRequest& r) { return r.time <= time_.time; });
    for (const FrameRequest& r : requestedFrames_) next = std::min(next, r.time);
    return std::min(next, kNever);
}

void Scene::RequestFrameAt(double gameTime) {
    if (gameTime <= time_.time) return;
    const Component* by = nullptr;
#ifndef NDEBUG
    by = inUpdate_;
#endif
    // Debug builds keep one request per time and component, because RunUpdate looks for the
    // requester. Otherwise the time alone decides.
    for (const FrameRequest& r : requestedFrames_)
        if (r.time == gameTime && r.by == by) return;
    requestedFrames_.push_back({gameTime, by});
}

void Scene::ScreenLaidOut(Vec2 size) {
    if (size == laidOutScreen_) return;
    laidOutScreen_ = size;
    std::erase_if(screenWatchers_, [](const Ref<Component>& ref) { return !ref.Get(); });
    // A copy, as a callback may add watchers. Each Ref is read again at its turn, since an earlier
    // callback may have freed its component.
    std::vector<Ref<Component>> watchers = screenWatchers_;
    for (auto& ref : watchers)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) c->OnScreenResized();
}

void Scene::SiblingsChanged(const Node& parent) {
    ++siblingChanges_;
    if (siblingWatchers_.empty()) return;
    std::erase_if(siblingWatchers_, [](const auto& w) { return !w.first.Get() || !w.second.Get(); });
    const auto watchers = siblingWatchers_;
    for (const auto& [ref, node] : watchers) {
        Component* c = ref.Get();
        Node* n = node.Get();
        // Only watchers whose node is a direct child of this parent at that moment are told.
        if (c && n && n->Parent() == &parent && c->IsActiveAndEnabled()) c->OnSiblingsChanged();
    }
}

void Scene::FinishFrame() {
    // Routines go first, so that what they ask to destroy is still freed in this frame.
    routines_.StepEndOfFrame();
    FlushDestroyed();
}

// [SECTION] Broadcasts

void Scene::BroadcastPause(bool paused) {
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::BroadcastQuit() {
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

// [SECTION] Activation and enabling

void Scene::OnActivated(Node& node) {
    // A node shown under a hidden parent wakes nothing yet; this runs again for it when the parent
    // is shown.
    if (!node.ActiveInHierarchy()) return;
    for (size_t i = 0; i < node.components_.size(); ++i) {
        AwakeAndEnable(*node.components_[i]);
        if (!node.ActiveInHierarchy()) return;  // Awake may hide its own node
    }
    // The children as they are now: an Awake may reorder them or move one elsewhere, and each still wakes.
    std::vector<Ref<Node>> kids(node.children_.size());
    for (size_t i = 0; i < kids.size(); ++i) kids[i] = node.children_[i].get();
    for (auto& kid : kids)
        if (Node* n = kid.Get()) OnActivated(*n);
}

void Scene::OnDeactivated(Node& node) {
    // By index: OnDisable may add components to the node.
    for (size_t i = 0; i < node.components_.size(); ++i) {
        Component& c = *node.components_[i];
        Disable(c);
        // Hiding ends the component's routines; they don't go on when the node is shown again.
        routines_.StopAllFor(&c);
    }
    // As when activating, the children as they are now; one moved out to a shown place stays enabled.
    std::vector<Ref<Node>> kids(node.children_.size());
    for (size_t i = 0; i < kids.size(); ++i) kids[i] = node.children_[i].get();
    for (auto& kid : kids)
        if (Node* n = kid.Get(); n && (n->parent_ == &node || !n->ActiveInHierarchy())) OnDeactivated(*n);
}

void Scene::AwakeAndEnable(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        // Set before Awake, so that a nested activation can't call it twice. The component joins
        // each phase list here and drops out of those it turns out not to use.
        c.awoken_ = true;
        live_.push_back(&c);
        for (PhaseList* list : {&starting_, &fixedUpdating_, &updating_, &lateUpdating_, &ticking_})
            list->items.push_back(&c);
        c.Awake();
    }
    // Checked after Awake, which may have disabled the component or hidden its node. enableCalled_
    // pairs each OnEnable with one OnDisable.
    if (c.enabled_ && !c.enableCalled_ && c.node_->ActiveInHierarchy()) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
}

void Scene::Disable(Component& c) {
    if (c.enableCalled_) {
        // Cleared before the call, so that hiding the node again from OnDisable doesn't repeat it.
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

// [SECTION] Deferred destruction

void Scene::RequestDestroy(Node& node) {
    // Held as a handle, so a node requested twice, or freed along with its parent, reads as empty
    // when its turn comes.
    destroyNodes_.push_back(&node);
}
void Scene::RequestDestroy(Component& c) {
    destroyComponents_.push_back(&c);
}

void Scene::FlushDestroyed() {
    // Callbacks may ask for more destruction while a batch is handled. The lists are moved out
    // first, and the loop goes on until no new request is left.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (auto& ref : nodes)
            if (Node* n = ref.Get(); n && n != root_.get()) DestroyNow(*n);
    }
    if (std::erase_if(live_, [](Component* c) { return c->destroyed_; }) > 0)
        for (PhaseList* list : {&starting_, &fixedUpdating_, &updating_, &lateUpdating_, &ticking_}) {
            for (Component*& c : list->items)
                if (c && c->destroyed_) c = nullptr;
            list->holes = true;
        }
}

// Runs the callbacks for the entire subtree, children first, before the subtree is freed, so a
// parent's OnDestroy can still find its children. Handles skip nodes that a callback freed.
void Scene::DestroyNow(Node& node) {
    std::vector<Node*> order;
    CollectPostOrder(node, order);
    std::vector<Ref<Node>> refs(order.begin(), order.end());
    for (auto& ref : refs) {
        Node* n = ref.Get();
        if (!n) continue;
        n->destroyRequested_ = true;
        for (size_t i = 0; i < n->components_.size(); ++i) {
            Component& c = *n->components_[i];
            if (c.destroyed_) continue;
            Disable(c);
            routines_.StopAllFor(&c);
            // Marked before OnDestroy, so that a nested request can't destroy the component again.
            // One that never woke gets no OnDestroy.
            c.destroyed_ = true;
            if (c.awoken_) c.OnDestroy();
        }
    }
    Ref<Node> target(&node);
    if (Node* n = target.Get()) {
        // Done while the node is still attached, since its old place on the screen can't be found
        // once it is gone.
        MarkDirty(*n);
        std::unique_ptr<Node> owned = n->Detach();
        owned.reset();
    }
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    Node* node = c.node_;
    Disable(c);
    routines_.StopAllFor(&c);
    c.destroyed_ = true;
    if (c.awoken_) c.OnDestroy();
    MarkDirty(*node);
    auto& list = node->components_;
    // Searched only now, because OnDisable and OnDestroy may have changed the node's list.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Keeps the component alive until the node's list and the scene's lists no longer hold it;
        // it is freed at the end of this block.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        node->ComponentsChanged();
        Forget(owned.get());
    }
}

// Drops a component without calling OnDisable or OnDestroy; only the lists and its routines are
// dealt with.
void Scene::Unregister(Component& c) {
    c.destroyed_ = true;
    Forget(&c);
    routines_.StopAllFor(&c);
}

void Scene::Forget(Component* c) {
    // Erased outright, as ForEachLive walks a copy; the phase lists may be in mid-pass and get an
    // empty slot instead.
    std::erase(live_, c);
    for (PhaseList* list : {&starting_, &fixedUpdating_, &updating_, &lateUpdating_, &ticking_}) list->Remove(c);
}

}  // namespace platform
