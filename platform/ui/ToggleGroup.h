#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class Toggle;

// Radio behaviour for its toggles: switching one on switches the others off. Unless `allowSwitchOff`,
// exactly one is on: from its start (the first one is switched on if none is) and after every click.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // The toggles that belong to it, in the order they joined.
    const std::vector<Toggle*>& Toggles() const { return toggles_; }
    // The first toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // Switches every toggle off (only when switching off is allowed).
    void SetAllTogglesOff();

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // `on` was switched on: every other one goes off.
    void NotifyOn(Toggle& on, bool notify);
    void EnsureValidState();
    std::vector<Toggle*> toggles_;
};

}  // namespace platform
