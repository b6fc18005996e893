/*
 * Finds the box colliders under a point and orders them front to back. Raycast turns a screen
 * point into a world point, OverlapPointAll gathers the hits with Collect and sorts them, and
 * OverlapPoint keeps the first.
 */
#include "platform/input/Physics2D.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Camera.h"

namespace platform::Physics2D {
namespace {
struct Candidate {
    BoxCollider2D* collider;
    float z;
    size_t order;  // pre-order position: later is drawn above
};

void Collect(Node& node, Vec2 p, std::vector<Candidate>& out, size_t& order) {
    // An inactive node hides its whole subtree from the test.
    if (!node.ActiveSelf()) return;
    node.ForEachComponent<BoxCollider2D>([&](BoxCollider2D& box) {
        if (box.IsActiveAndEnabled() && box.Bounds().Contains(p)) out.push_back({&box, box.Depth(), order});
    });
    // Counted after the node's own boxes and before its children, so a child always ranks above
    // its parent at equal z.
    ++order;
    for (auto& child : node.Children()) Collect(*child, p, out, order);
}
}  // namespace

std::vector<BoxCollider2D*> OverlapPointAll(Node& root, Vec2 worldPoint) {
    std::vector<Candidate> found;
    size_t order = 0;
    Collect(root, worldPoint, found, order);
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        // Two boxes on one node tie on both keys; the stable sort then keeps their component
        // order.
        return a.z != b.z ? a.z < b.z : a.order > b.order;
    });
    std::vector<BoxCollider2D*> out;
    for (auto& c : found) out.push_back(c.collider);
    return out;
}

BoxCollider2D* OverlapPoint(Node& root, Vec2 worldPoint) {
    auto all = OverlapPointAll(root, worldPoint);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Raycast(Node& root, const Camera& camera, Vec2 screenPoint) {
    Vec2 w = camera.ScreenToWorld(screenPoint);
    return {OverlapPoint(root, w), w};
}

RaycastHit2D Raycast(Vec2 screenPoint) {
    Runtime* runtime = Runtime::TryGet();
    Camera* cam = Camera::Main();
    if (!runtime || !cam) return {};
    return Raycast(runtime->GetScene().Root(), *cam, screenPoint);
}

}  // namespace platform::Physics2D
