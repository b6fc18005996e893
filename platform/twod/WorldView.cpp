/*
 * Draws a group of scene objects through the main camera at its turn in the UI order. DrawGroup
 * gets the group's drawables from SortedGroup, which collects, sorts and places them once per
 * pass, then stores each place in its drawable and draws those that touch the clip. Placing reads
 * those stored places back and works out the present ones, so that a change can cover both where
 * an object was and where it is. View supplies the clipping by UI ancestors for all of this.
 */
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
    std::optional<Rect> place;  // where it is drawn, inside the group's view
};

// Walks depth first, parent before children, so the list's length at each push serves as the tree
// order. An inactive or UI node ends the walk for its whole subtree.
void Collect(Node& node, std::vector<Item>& out) {
    if (!node.ActiveSelf() || WorldTransform::IsUiNode(node)) return;
    node.ForEachComponent<WorldDrawable>([&](WorldDrawable& d) {
        if (d.Enabled()) out.push_back({&d, WorldTransform::Position(node).z, out.size(), std::nullopt});
    });
    for (auto& child : node.Children()) Collect(*child, out);
}
// Grows one box over the node and its shown children. While any is false, min and max hold nothing
// usable, so the first box replaces them instead of being merged.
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
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

bool Clips(const Node& node) {
    for (auto& c : node.Components())
        if (c->Enabled() && c->ClipsChildren()) return true;
    return false;
}

class Placing final : public WorldPlaces {
public:
    // Disabled drawables count here too, since the place they were last drawn at still has to be
    // repainted. False for a node with a camera, whose movement shifts more than its own extent.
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
            // View climbs all the ancestors, so it is worked out once, and not at all for a node
            // without a visible drawable.
            if (!view) view = View(node, screen);
            out.Add(place->Intersect(*view));
        });
        return true;
    }
};
// A group's drawables in drawing order with their places, kept while a pass of drawing lasts and no place
// changes: a frame drawn in several parts draws each group in each part.
struct Sorted {
    const Node* top = nullptr;
    uint64_t stamp = 0;
    Rect view;
    std::vector<Item> items;
};
// One list shared by all calls, which lets later parts of a frame find the groups sorted for
// earlier ones.
std::vector<Sorted>& KeptGroups() {
    static std::vector<Sorted> groups;
    return groups;
}

// Finds the group by top node and pass stamp alone, so a new camera view or screen size needs a
// new stamp to be seen. The reference points into a vector that the next call may erase from or
// grow; use it before then.
const Sorted& SortedGroup(Node& top, const Camera& cam, Vec2 screen) {
    const uint64_t stamp = WorldTransform::Pass::Stamp();
    std::vector<Sorted>& kept = KeptGroups();
    if (stamp != 0)
        for (const Sorted& g : kept)
            if (g.top == &top && g.stamp == stamp) return g;
    // Outside a pass nothing is kept beyond this drawing.
    std::erase_if(kept, [stamp](const Sorted& g) { return stamp == 0 || g.stamp != stamp; });
    Sorted& g = kept.emplace_back();
    g.top = &top;
    g.stamp = stamp;
    g.view = View(top, screen);
    Collect(top, g.items);
    std::stable_sort(g.items.begin(), g.items.end(), [](const Item& a, const Item& b) {
        if (a.drawable->sortingOrder != b.drawable->sortingOrder)
            return a.drawable->sortingOrder < b.drawable->sortingOrder;
        // Larger z is farther away and goes first, so nearer objects paint over it.
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });
    for (Item& item : g.items) {
        // Places are cut to the group's view here, once, so each part drawn later only compares
        // rectangles.
        item.place = item.drawable->ScreenPlace(cam, screen);
        if (item.place) item.place = item.place->Intersect(g.view);
    }
    return g;
}
}  // namespace

Rect View(const Node& node, Vec2 screen) {
    Rect view{0, 0, screen.x, screen.y};
    // Starts at the parent: a node's own clipping applies to its children, not to itself.
    for (const Node* n = node.Parent(); n; n = n->Parent())
        if (n->IsUi() && Clips(*n)) view = view.Intersect(n->ScreenRect());
    return view;
}

const WorldPlaces& Places() {
    static const Placing places;
    return places;
}

// Merges the world boxes first and converts the result once. It is not cut to the view or the
// screen, so it can reach outside both.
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
    const Vec2 screen = runtime->ScreenSize();
    const Sorted& group = SortedGroup(top, *cam, screen);
    if (group.items.empty()) return;
    const Rect seen = clip.Intersect(group.view);
    const WorldDrawContext ctx{renderer, *cam, screen, alpha, seen};
    // The place is stored even for an item that is then skipped, because another part of the same
    // frame may draw it. An item without a place cannot be tested against the clip and is left to
    // DrawWorld.
    for (const Item& item : group.items) {
        // Kept so that a change marks the place it leaves.
        item.drawable->SetLastDrawn(item.place);
        // What lies wholly outside the clip (give or take a pixel) would draw nothing.
        if (item.place && !Overlaps(item.place->Inset(-1), seen)) continue;
        item.drawable->DrawWorld(ctx);
    }
}

}  // namespace platform::WorldView
