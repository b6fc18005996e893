/*
 * Connects a component to the scene that runs it. Apart from TypeName, the methods find the scene
 * through the owning node and hand it the request: enabling, destruction, routines, redrawing or
 * watching. Without a scene they do nothing beyond storing their flags.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"

namespace platform {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Scene* scene = node_ ? node_->GetScene() : nullptr;
    // Before Awake only the flag changes; no callback runs.
    if (!scene || !awoken_) return;
    scene->MarkDirty(*node_);
    if (!enabled && enableCalled_) {
        // Cleared before the callback, so code that OnDisable calls already sees the component as
        // disabled.
        enableCalled_ = false;
        OnDisable();
    } else if (enabled && node_->ActiveInHierarchy()) {
        scene->AwakeAndEnable(*this);
    }
}

void Component::Destroy() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    if (Scene* scene = node_ ? node_->GetScene() : nullptr) scene->RequestDestroy(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Scene* scene = node_ ? node_->GetScene() : nullptr;
    // The handle is empty when the node is inactive; enabled_ is not asked, so a disabled
    // component can still start a routine.
    if (!scene || !node_->ActiveInHierarchy() || destroyed_) return {};
    return scene->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Scene* scene = node_ ? node_->GetScene() : nullptr) scene->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Scene* scene = node_ ? node_->GetScene() : nullptr) scene->Routines().StopAllFor(this);
}

void Component::MarkDirty() const {
    if (Scene* scene = node_ ? node_->GetScene() : nullptr) scene->MarkDirty(*node_);
}

void Component::WatchScreenSize(bool watch) {
    Scene* scene = node_ ? node_->GetScene() : nullptr;
    if (!scene) return;
    auto& list = scene->screenWatchers_;
    // Dropping this component's old entry first keeps it to one however often it watches; entries
    // whose component is gone go too.
    std::erase_if(list, [this](const Ref<Component>& ref) { return !ref.Get() || ref.Get() == this; });
    if (watch) list.emplace_back(this);
}

void Component::WatchSiblingsOf(Node* node) {
    Scene* scene = node_ ? node_->GetScene() : nullptr;
    if (!scene) return;
    auto& list = scene->siblingWatchers_;
    std::erase_if(list, [this](const auto& w) { return !w.first.Get() || w.first.Get() == this; });
    // One watch per component: naming a new node replaces the earlier one.
    if (node) list.emplace_back(this, node);
}

const std::string& Component::TypeName() const {
    return ComponentRegistry::NameOf(*this);
}

}  // namespace platform
