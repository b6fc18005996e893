/*
 * Sizes a scene object so that one world unit below it measures one layout unit of the nearest UI
 * node above. Start and LateUpdate both go through Apply, which writes the node's scale only when
 * WantedScale gives a usable value that differs from the present one.
 */
#include "platform/twod/LayoutUnitScale.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/input/Camera.h"
#include "platform/input/WorldTransform.h"
#include "platform/resources/Template.h"
#include "platform/ui/UiTree.h"

namespace platform {

float LayoutUnitScale::WantedScale() const {
    const Node* ui = GetNode()->Parent();
    while (ui && !WorldTransform::IsUiNode(*ui)) ui = ui->Parent();
    Camera* camera = Camera::Main();
    Runtime* runtime = Runtime::TryGet();
    if (!ui || !camera || !runtime) return 0;
    float perUnit = camera->PixelsPerUnit(runtime->ScreenSize());
    // At 2 pixels per layout unit and 100 pixels per world unit this gives 0.02.
    return perUnit > 0 ? ui->UnitScale() / perUnit : 0;
}

void LayoutUnitScale::Apply() {
    float s = WantedScale();
    if (s <= 0) return;
    Vec3 now = GetNode()->LocalScale();
    // Without this tolerance an unchanged scale would mark the node dirty every frame.
    if (std::abs(now.x - s) < 1e-6f && std::abs(now.y - s) < 1e-6f) return;
    GetNode()->SetLocalScale({s, s, now.z});
    MarkDirty();
}

// A window opened this frame has not been laid out yet: its first picture must already be to scale.
void LayoutUnitScale::Start() {
    if (Runtime* runtime = Runtime::TryGet())
        UiTree::Layout(runtime->GetScene().Root(), runtime->ScreenSize(), runtime->Density());
    Apply();
}

REGISTER_COMPONENT(LayoutUnitScale, LayoutUnitScale) {}

}  // namespace platform
