#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/resources/Template.h"

namespace platform {

void CanvasGroup::SetAlpha(float a) {
    a = std::clamp(a, 0.f, 1.f);
    if (a == alpha) return;
    alpha = a;
    MarkDirty();
}

void CanvasGroup::Read(TemplateReader& r) {
    r.Get("alpha", alpha);
    r.Get("interactable", interactable);
    r.Get("blocksRaycasts", blocksRaycasts);
}

void CanvasGroup::Describe(nlohmann::json& out) const { out["alpha"] = alpha; }

REGISTER_COMPONENT(CanvasGroup, CanvasGroup) {}

}  // namespace platform
