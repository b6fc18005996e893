#include "platform/input/WorldTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/input/Camera.h"
#include "platform/input/WorldFit.h"
#include "platform/ui/Canvas.h"

namespace platform::WorldTransform {
namespace {
struct Frame {
    Vec3 position;
    Vec2 scale{1, 1};
};

// Set while the camera's own position is worked out, so a camera inside a UI node can't loop.
bool g_anchoring = false;

Frame Compute(const Node& node) {
    const Node* parent = node.Parent();
    Frame base;
    if (parent && IsUiNode(*parent)) {
        Camera* cam = Camera::Main();
        Engine* engine = Engine::TryGet();
        if (cam && engine && !g_anchoring) {
            g_anchoring = true;
            Vec2 screen = engine->ScreenSize();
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
    return node.HasLayout() || node.GetComponent<Canvas>() != nullptr;
}

Vec3 Position(const Node& node) {
    return Compute(node).position;
}

Vec2 Scale(const Node& node) {
    return Compute(node).scale;
}

}  // namespace platform::WorldTransform
