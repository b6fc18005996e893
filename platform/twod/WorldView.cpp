#include "platform/twod/WorldView.h"

#include <algorithm>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/input/Camera.h"
#include "platform/input/WorldTransform.h"
#include "platform/twod/WorldDrawable.h"

namespace platform::WorldView {
namespace {
struct Item {
    WorldDrawable* drawable;
    float z;
    size_t order;
};

void Collect(Node& node, std::vector<Item>& out) {
    if (!node.ActiveSelf() || WorldTransform::IsUiNode(node)) return;
    for (auto& c : node.Components())
        if (auto* d = dynamic_cast<WorldDrawable*>(c.get()); d && d->Enabled())
            out.push_back({d, WorldTransform::Position(node).z, out.size()});
    for (auto& child : node.Children()) Collect(*child, out);
}
void Bounds(const Node& node, bool& any, Vec2& min, Vec2& max) {
    if (!node.ActiveSelf() || WorldTransform::IsUiNode(node)) return;
    for (auto& c : node.Components()) {
        Vec2 a, b;
        if (auto* d = dynamic_cast<const WorldDrawable*>(c.get());
            d && d->Enabled() && d->WorldBounds(a, b)) {
            min = any ? Vec2{std::min(min.x, a.x), std::min(min.y, a.y)} : a;
            max = any ? Vec2{std::max(max.x, b.x), std::max(max.y, b.y)} : b;
            any = true;
        }
    }
    for (auto& child : node.Children()) Bounds(*child, any, min, max);
}
}  // namespace

std::optional<Rect> ScreenBounds(const Node& node) {
    Camera* cam = Camera::Main();
    Runtime* runtime = Runtime::TryGet();
    if (!cam || !runtime || WorldTransform::IsUiNode(node)) return std::nullopt;
    bool any = false;
    Vec2 min, max;
    Bounds(node, any, min, max);
    if (!any) return std::nullopt;
    const Vec2 screen = runtime->ScreenSize();
    return WorldToPixels(*cam, screen, min, max);
}

void DrawGroup(Node& top, Renderer& renderer, float alpha) {
    Camera* cam = Camera::Main();
    Runtime* runtime = Runtime::TryGet();
    if (!cam || !runtime) return;
    std::vector<Item> items;
    Collect(top, items);
    if (items.empty()) return;
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.drawable->sortingOrder != b.drawable->sortingOrder)
            return a.drawable->sortingOrder < b.drawable->sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });
    WorldDrawContext ctx{renderer, *cam, runtime->ScreenSize(), alpha};
    for (auto& item : items) item.drawable->DrawWorld(ctx);
}

}  // namespace platform::WorldView
