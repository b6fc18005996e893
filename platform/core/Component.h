#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Routine.h"

namespace platform {

class TemplateReader;
class TemplateWriter;
class DrawContext;
struct PointerEvent;

// Behaviour attached to a node. Lifecycle: Awake (when its node first becomes active in a scene) →
// OnEnable → Start (before its first Update) → Update / LateUpdate each frame → OnDisable → OnDestroy.
class Component : public Lifetime {
public:
    virtual ~Component() = default;

    Node* GetNode() const { return node_; }
    template <class T>
    T* GetComponent() const {
        return node_->GetComponent<T>();
    }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy() && awoken_; }

    // Removes this component at the end of the frame.
    void Destroy();
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Routines run on this component and stop when it is destroyed or its node becomes inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // True while this component needs an update every frame (an animation playing, a fade, a count running).
    // A window's loop sleeps while nothing needs frames: a component that acts at a later time asks for a
    // frame then (`Scene::RequestFrameAt`) or waits in a routine; one that reacts to events or to another
    // change needs neither, since those frames run anyway.
    virtual bool NeedsTicks() const {
        unused_ |= kNoTicks;
        return false;
    }

    // Reads the designer-set values of a template; returns false and reports through the reader on a fault.
    virtual void Read(TemplateReader&) {}
    // The counterpart of Read: writes the current values of the same fields, in the shapes Read takes, so
    // that a live node can be copied (a component that reads fields must write them too).
    virtual void Write(TemplateWriter&) const {}
    // A component with template fields declares them once: TEMPLATE_FIELDS in its class, and its
    // `Fields(V&)` with DEFINE_TEMPLATE_FIELDS in its source (platform/resources/ComponentFields.h).
    // Adds what this component shows to the automation dump.
    virtual void Describe(nlohmann::json&) const {}
    // Draws what this component shows inside its node's screen rectangle.
    virtual void Draw(DrawContext&) {}
    // True when Draw does anything; lets the draw pass skip the rest.
    virtual bool Draws() const { return false; }
    // How many pixels beyond its node's rectangle, on any side, Draw may reach past the one pixel every
    // drawing may touch (text longer than its box, a tab standing out of its row, a picture pushed in with
    // its button). A change marks that much more, before and after, so it must not depend on state that
    // changes without a mark. A window whose drawing reaches out of its rectangle this way is drawn as it
    // is, never kept as a picture of its rectangle.
    virtual float DrawnOverhang() const { return 0; }
    // True when Draw covers the node's whole rectangle with opaque pixels: what lies under it is not drawn.
    virtual bool DrawsOpaque() const { return false; }
    // About how many fills and copies one Draw makes (a plain fill or one picture: 1; nine slices: 9);
    // drawing that walks text or many shapes keeps the default. A node whose children leave it in view in
    // parts draws itself once per part, so the costlier its drawing the fewer parts it is cut into.
    static constexpr int kCostlyDraw = 16;
    virtual int DrawCalls() const { return kCostlyDraw; }
    // Pointer hit tests stop at the front-most node with a raycast target (pictures, buttons).
    virtual bool RaycastTarget() const { return false; }
    // From the hit node upwards, the first component that handles the pointer gets the press and,
    // until release, every move of that finger.
    virtual bool HandlesPointer() const { return false; }
    virtual void OnPointer(const PointerEvent&) {}
    // Children are drawn and hit only inside this node's rectangle (scroll views, masks).
    virtual bool ClipsChildren() const { return false; }
    // Its node is a layer of its own for presses (a window): the finger margins of the controls inside
    // it reach over the rest of it, never over what lies in front of it.
    virtual bool TouchLayer() const { return false; }
    // The root of a UI tree (a canvas): its node is laid out over the screen and counts as UI, not as a
    // scene object, even without a layout rectangle. The same for the component's whole life.
    virtual bool IsUiRoot() const { return false; }

    // The registered type name ("Button", "UIMyComputer"); empty for unregistered types.
    const std::string& TypeName() const;

protected:
    // Something this component shows changed: the next frame is drawn.
    void MarkDirty() const;
    // While watching, OnScreenResized is called after the first layout pass at each new screen size.
    void WatchScreenSize(bool watch);
    virtual void OnScreenResized() {}
    // While watching a node, OnSiblingsChanged is called when its parent's children change: one is added,
    // removed, shown, hidden, destroyed or moved in their order (the node itself included). nullptr stops.
    void WatchSiblingsOf(Node* node);
    virtual void OnSiblingsChanged() {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The scene calls each of these only on components that override it: the first call that reaches
    // these empty ones takes the component off that phase's list.
    virtual void Update() { unused_ |= kNoUpdate; }
    virtual void FixedUpdate() { unused_ |= kNoFixedUpdate; }
    virtual void LateUpdate() { unused_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool) {}
    // The app is closing (the engine shuts down): the last moment to write what would otherwise be lost.
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool staleReported_ = false;  // the wake-frame check named it already
    bool enableCalled_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    // The frame phases this component was found not to take part in.
    enum : uint8_t { kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4, kNoTicks = 8 };
    mutable uint8_t unused_ = 0;
};

}  // namespace platform

// Inside a component's class: the Read and Write overrides and the one list of fields both visit.
#define TEMPLATE_FIELDS                                       \
    void Read(::platform::TemplateReader& r) override;        \
    void Write(::platform::TemplateWriter& w) const override; \
    template <class V>                                        \
    void Fields(V& v)
