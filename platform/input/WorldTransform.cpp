#include "platform/input/WorldTransform.h"

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/input/Camera.h"
#include "platform/input/WorldFit.h"

namespace platform::WorldTransform {
namespace {
struct Frame {
    Vec3 position;
    Vec2 scale{1, 1};
};

// Set while the camera's own position is worked out, so a camera inside a UI node can't loop.
bool g_anchoring = false;

// Whether the camera's node is this node or lies below it.
bool HoldsCamera(const Node& node, const Camera& cam) {
    for (const Node* n = cam.GetNode(); n; n = n->Parent())
        if (n == &node) return true;
    return false;
}

Frame Compute(const Node& node) {
    const Node* parent = node.Parent();
    Frame base;
    if (parent && IsUiNode(*parent)) {
        Camera* cam = Camera::Main();
        Runtime* runtime = Runtime::TryGet();
        // The camera itself never follows the UI node it hangs under (it would have to see itself to
        // find it), so a camera inside a window sits at its local position from the world origin,
        // whoever asks.
        if (cam && runtime && !g_anchoring && !HoldsCamera(node, *cam)) {
            g_anchoring = true;
            Vec2 screen = runtime->ScreenSize();
            Vec2 centre = Camera::PixelToScreen(parent->ScreenRect().Center(), screen);
            Vec2 w = cam->ScreenToWorld(centre, screen);
            g_anchoring = false;
            base.position = {w.x, w.y, 0};
            if (const WorldFit* fit = node.GetComponent<WorldFit>(); fit && fit->Enabled()) {
                const Rect& r = parent->ScreenRect();
                float s = WorldFit::ScaleFor(fit->size, {r.w, r.h}, cam->PixelsPerUnit(screen));
                if (s > 0) base.scale = {s, s};
            }
        }
    } else if (parent) {
        base = Compute(*parent);
    }
    Vec3 lp = node.LocalPosition();
    Vec3 ls = node.LocalScale();
    return {{base.position.x + lp.x * base.scale.x, base.position.y + lp.y * base.scale.y,
             base.position.z + lp.z},
            {base.scale.x * ls.x, base.scale.y * ls.y}};
}
}  // namespace

bool IsUiNode(const Node& node) {
    return node.IsUi();
}

bool IsWorldGroupTop(const Node& node) {
    if (IsUiNode(node)) return false;
    return !node.Parent() || IsUiNode(*node.Parent());
}

Vec3 Position(const Node& node) {
    return Compute(node).position;
}

Vec2 Scale(const Node& node) {
    return Compute(node).scale;
}

}  // namespace platform::WorldTransform
