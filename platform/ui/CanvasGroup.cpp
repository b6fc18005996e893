/*
 * Keeps the settings of a group and marks it dirty only when a setter really changes one, so
 * setting the same value again causes no redraw.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace platform {

void CanvasGroup::SetAlpha(float a) {
    // Clamped before the comparison, so 1.5 on a group already at 1 changes nothing.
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
    if (on == blocksRaycasts) return;
    blocksRaycasts = on;
    MarkDirty();  // nothing shows it, but the touch rectangles around the subtree change
}

template <class V>
void CanvasGroup::Fields(V& v) {
    v("alpha", alpha);
    // Reading a template bypasses SetAlpha, so the range is enforced here; a writing pass leaves
    // the field untouched.
    if constexpr (V::kReads) alpha = std::clamp(alpha, 0.f, 1.f);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

DEFINE_TEMPLATE_FIELDS(CanvasGroup);

void CanvasGroup::Describe(nlohmann::json& out) const {
    out["alpha"] = alpha;
    if (!interactable) out["groupInteractable"] = false;
}

REGISTER_COMPONENT(CanvasGroup, CanvasGroup) {}

}  // namespace platform
