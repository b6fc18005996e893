#pragma once
#include "platform/core/Component.h"

namespace platform {

// Transparency for a whole subtree; can also stop the subtree from taking presses.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void SetAlpha(float a);
    void Read(TemplateReader& r) override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace platform
