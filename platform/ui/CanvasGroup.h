#pragma once
#include "platform/core/Component.h"

namespace platform {

// Transparency for a whole subtree; can also make the buttons and toggles under it look disabled and
// ignore presses (`interactable`), or let presses pass through it to what lies behind (`blocksRaycasts`).
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // groups above this one do not affect `interactable` below it

    void SetAlpha(float a);
    void SetInteractable(bool on);
    void SetBlocksRaycasts(bool on);
    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace platform
