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

// Open passes, and the stamp of what is kept in the current one: a new stamp for every pass and for every
// change of places within one.
int g_passes = 0;
uint64_t g_stamp = 0;
uint64_t g_stampPlaces = 0;

// Whether the camera's node is this node or lies below it.
bool HoldsCamera(const Node& node, const Camera& cam) {
    for (const Node* n = cam.GetNode(); n; n = n->Parent())
        if (n == &node) return true;
    return false;
}

Frame Compute(const Node& node);

uint64_t CurrentStamp() {
    if (g_passes == 0) return 0;
    if (Node::PlaceChanges() != g_stampPlaces) {
        g_stampPlaces = Node::PlaceChanges();
        ++g_stamp;
    }
    return g_stamp;
}

Frame Kept(const Node& node) {
    if (g_passes == 0) return Compute(node);
    CurrentStamp();
    Node::KeptPlace& kept = node.KeptWorldPlace();
    if (kept.stamp != g_stamp) {
        const Frame f = Compute(node);
        kept = {g_stamp, f.position, f.scale};
    }
    return {kept.position, kept.scale};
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
        base = Kept(*parent);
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
    return Kept(node).position;
}

Vec2 Scale(const Node& node) {
    return Kept(node).scale;
}

Pass::Pass() {
    if (g_passes++ == 0) {
        ++g_stamp;
        g_stampPlaces = Node::PlaceChanges();
    }
}

Pass::~Pass() {
    --g_passes;
}

uint64_t Pass::Stamp() {
    return CurrentStamp();
}

}  // namespace platform::WorldTransform
