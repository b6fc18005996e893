#include "platform/twod/WorldView.h"

#include <algorithm>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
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
    node.ForEachComponent<WorldDrawable>([&](WorldDrawable& d) {
        if (d.Enabled()) out.push_back({&d, WorldTransform::Position(node).z, out.size()});
    });
    for (auto& child : node.Children()) Collect(*child, out);
}
void Bounds(const Node& node, bool& any, Vec2& min, Vec2& max) {
    if (!node.ActiveSelf() || WorldTransform::IsUiNode(node)) return;
    node.ForEachComponent<const WorldDrawable>([&](const WorldDrawable& d) {
        Vec2 a, b;
        if (d.Enabled() && d.WorldBounds(a, b)) {
            min = any ? Vec2{std::min(min.x, a.x), std::min(min.y, a.y)} : a;
            max = any ? Vec2{std::max(max.x, b.x), std::max(max.y, b.y)} : b;
            any = true;
        }
    });
    for (auto& child : node.Children()) Bounds(*child, any, min, max);
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

bool Clips(const Node& node) {
    for (auto& c : node.Components())
        if (c->Enabled() && c->ClipsChildren()) return true;
    return false;
}

class Placing final : public WorldPlaces {
public:
    bool Drawn(const Node& node, Extent& out) const override {
        node.ForEachComponent<const WorldDrawable>([&](const WorldDrawable& d) {
            if (d.LastDrawn()) out.Add(*d.LastDrawn());
        });
        return !node.GetComponent<Camera>();
    }
    bool Placed(const Node& node, Extent& out) const override {
        Camera* cam = Camera::Main();
        Runtime* runtime = Runtime::TryGet();
        if (!cam || !runtime) return true;  // nothing is drawn
        const Vec2 screen = runtime->ScreenSize();
        std::optional<Rect> view;
        node.ForEachComponent<const WorldDrawable>([&](const WorldDrawable& d) {
            if (!d.Enabled()) return;
            const std::optional<Rect> place = d.ScreenPlace(*cam, screen);
            if (!place) return;
            if (!view) view = View(node, screen);
            out.Add(place->Intersect(*view));
        });
        return true;
    }
};
}  // namespace

Rect View(const Node& node, Vec2 screen) {
    Rect view{0, 0, screen.x, screen.y};
    for (const Node* n = node.Parent(); n; n = n->Parent())
        if (n->IsUi() && Clips(*n)) view = view.Intersect(n->ScreenRect());
    return view;
}

const WorldPlaces& Places() {
    static const Placing places;
    return places;
}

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

void DrawGroup(Node& top, Renderer& renderer, float alpha, const Rect& clip) {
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
    const Vec2 screen = runtime->ScreenSize();
    const Rect view = View(top, screen);
    const Rect seen = clip.Intersect(view);
    const WorldDrawContext ctx{renderer, *cam, screen, alpha, seen};
    for (auto& item : items) {
        // Kept so that a change marks the place it leaves.
        std::optional<Rect> place = item.drawable->ScreenPlace(*cam, ctx.screen);
        if (place) place = place->Intersect(view);
        item.drawable->SetLastDrawn(place);
        // What lies wholly outside the clip (give or take a pixel) would draw nothing.
        if (place && !Overlaps(place->Inset(-1), seen)) continue;
        item.drawable->DrawWorld(ctx);
    }
}

}  // namespace platform::WorldView
