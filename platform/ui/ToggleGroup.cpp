/*
 * Keeps the toggles that joined and, when one goes on, switches the others off, telling their
 * handlers or not as the caller asks. Toggles enter and leave the list themselves, and it does not
 * own them.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Toggle.h"

namespace platform {

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    if (!allowSwitchOff) return;
    // Walks a copy, since a handler may make toggles join or leave and so change `toggles_` during
    // the loop.
    auto toggles = toggles_;
    for (Toggle* t : toggles) t->SetIsOn(false);
}

void ToggleGroup::Register(Toggle& t) {
    // Adding a toggle twice would change nothing: it keeps its place, and the order decides which
    // one counts as active.
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase(toggles_, &t);
}

void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
    auto toggles = toggles_;
    for (Toggle* t : toggles)
        if (t != &on && t->IsOn()) {
            t->Apply(false, notify);
            // A handler may have destroyed the toggle that was switched on.
            if (std::find(toggles_.begin(), toggles_.end(), &on) == toggles_.end()) return;
        }
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || toggles_.empty()) return;
    Toggle* first = ActiveToggle();
    // With none on, the first to join goes on and its handler hears it; surplus ones below go off
    // silently.
    if (!first) {
        toggles_.front()->SetIsOn(true);
        return;
    }
    // More than one on (as designed): the first one stays on.
    auto toggles = toggles_;
    for (Toggle* t : toggles)
        if (t != first && t->IsOn()) t->SetIsOnWithoutNotify(false);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

template <class V>
void ToggleGroup::Fields(V& v) {
    v("allowSwitchOff", allowSwitchOff);
}

DEFINE_TEMPLATE_FIELDS(ToggleGroup);

void ToggleGroup::Describe(nlohmann::json& out) const {
    Toggle* on = ActiveToggle();
    out["activeToggle"] = on ? on->GetNode()->Name() : std::string{};
}

REGISTER_COMPONENT(ToggleGroup, ToggleGroup) {}

}  // namespace platform
