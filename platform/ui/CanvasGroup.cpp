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

void CanvasGroup::SetInteractable(bool on) {
    if (on == interactable) return;
    interactable = on;
    MarkDirty();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    blocksRaycasts = on;
}

void CanvasGroup::Read(TemplateReader& r) {
    r.Get("alpha", alpha);
    alpha = std::clamp(alpha, 0.f, 1.f);
    r.Get("interactable", interactable);
    r.Get("blocksRaycasts", blocksRaycasts);
    r.Get("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::Write(TemplateWriter& w) const {
    w.Set("alpha", alpha);
    w.Set("interactable", interactable);
    w.Set("blocksRaycasts", blocksRaycasts);
    w.Set("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::Describe(nlohmann::json& out) const {
    out["alpha"] = alpha;
    if (!interactable) out["groupInteractable"] = false;
}

REGISTER_COMPONENT(CanvasGroup, CanvasGroup) {}

}  // namespace platform
