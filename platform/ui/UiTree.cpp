#include "platform/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/WorldTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/LayoutGroup.h"

namespace platform::UiTree {
namespace {
WorldPass g_worldPass = nullptr;
bool g_skipHidden = true;  // off only while drawing the reference picture

void LayoutNode(Node& node, const Rect& parent, float scale, Vec2 screen) {
    // A stack places its children, and may size itself, before anything is measured.
    if (LayoutGroup* group = node.GetComponent<LayoutGroup>()) group->Arrange();
    Rect rect;
    float unit = scale;
    if (Canvas* canvas = node.GetComponent<Canvas>()) {
        rect = {0, 0, screen.x, screen.y};
        unit = canvas->ScaleFactor(screen);
    } else if (node.HasLayout()) {
        rect = PlaceInParent(node, parent, scale);
        unit = scale * node.LocalScale().x;
    } else {
        Vec3 lp = node.LocalPosition();
        Vec3 k = node.LocalScale();
        rect = {parent.x + lp.x * scale, parent.y + lp.y * scale, parent.w * k.x, parent.h * k.y};
        unit = scale * k.x;
    }
    node.SetScreenRect(rect, unit);
    for (auto& child : node.Children()) LayoutNode(*child, rect, unit, screen);
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

// Whether the node's own drawing covers its whole rectangle with opaque pixels (a window frame, a panel).
bool PaintsOpaque(const Node& n) {
    if (!n.ActiveSelf()) return false;
    bool opaque = false;
    for (auto& c : n.Components()) opaque = opaque || (c->Enabled() && c->Draws() && c->DrawsOpaque());
    if (!opaque) return false;
    // Only then the slower look for a fading group.
    for (auto& c : n.Components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && c->Enabled() && g->alpha < 1)
            return false;
    return true;
}

// How deep below a node an opaque descendant still counts for it (a dialog's backdrop inside its holder).
constexpr int kOccluderDepth = 2;

// A node whose drawing paints opaque pixels over a rectangle, by itself or through a descendant (all of a
// node's subtree is drawn after what comes before the node), and the pixels it surely paints there.
// Only pixels surely inside, however drawing rounds: whole pixels inside, less the last one.
Rect SurelyInside(const Rect& r) {
    float left = std::ceil(r.x), top = std::ceil(r.y);
    return {left, top, std::floor(r.Right()) - 1 - left, std::floor(r.Bottom()) - 1 - top};
}

bool Occluder(const Node& n, Rect& out, int depth = 0) {
    if (PaintsOpaque(n)) {
        out = SurelyInside(n.ScreenRect());
        return out.w > 0 && out.h > 0;
    }
    if (depth >= kOccluderDepth || !n.ActiveSelf() || n.ChildCount() == 0) return false;
    bool clips = false;
    for (auto& c : n.Components()) {
        if (!c->Enabled()) continue;
        // A fading group lets what is under it show through.
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->alpha < 1) return false;
        clips = clips || c->ClipsChildren();
    }
    bool any = false;
    for (auto& kid : n.Children()) {
        Rect r;
        if (!Occluder(*kid, r, depth + 1)) continue;
        if (clips) r = r.Intersect(SurelyInside(n.ScreenRect()));
        if (r.w <= 0 || r.h <= 0 || (any && r.w * r.h <= out.w * out.h)) continue;
        out = r;
        any = true;
    }
    return any;
}

// Everything the active subtree covers, from the last layout pass.
void SubtreeBounds(const Node& n, Rect& acc, bool& any) {
    if (!n.ActiveSelf()) return;
    const Rect& r = n.ScreenRect();
    if (r.w > 0 && r.h > 0) {
        if (!any) acc = r;
        float l = std::min(acc.x, r.x), t = std::min(acc.y, r.y);
        acc = {l, t, std::max(acc.Right(), r.Right()) - l, std::max(acc.Bottom(), r.Bottom()) - t};
        any = true;
    }
    for (auto& c : n.Children()) SubtreeBounds(*c, acc, any);
}

// The parts of `pieces` outside `hole`.
void Subtract(std::vector<Rect>& pieces, const Rect& hole) {
    std::vector<Rect> out;
    for (const Rect& p : pieces) {
        if (!Overlaps(p, hole)) {
            out.push_back(p);
            continue;
        }
        Rect mid = p.Intersect(hole);
        if (mid.y > p.y) out.push_back({p.x, p.y, p.w, mid.y - p.y});
        if (mid.Bottom() < p.Bottom()) out.push_back({p.x, mid.Bottom(), p.w, p.Bottom() - mid.Bottom()});
        if (mid.x > p.x) out.push_back({p.x, mid.y, mid.x - p.x, mid.h});
        if (mid.Right() < p.Right()) out.push_back({mid.Right(), mid.y, p.Right() - mid.Right(), mid.h});
    }
    pieces = std::move(out);
}

void DrawNode(Node& node, Renderer& renderer, float alpha, const Rect& clip);

// Children in order, each only where no later opaque sibling covers it: a pile of windows costs about
// what the visible part of each costs, not the sum of their areas.
void DrawChildren(Node& node, Renderer& renderer, float alpha, const Rect& clip) {
    auto& kids = node.Children();
    constexpr size_t kMaxPieces = 8;
    std::vector<Rect> occluders;
    std::vector<bool> occludes;
    size_t lastOccluder = 0;
    if (g_skipHidden && alpha >= 0.999f && kids.size() > 1) {
        occluders.resize(kids.size());
        occludes.resize(kids.size());
        for (size_t i = 0; i < kids.size(); ++i) {
            occludes[i] = Occluder(*kids[i], occluders[i]);
            if (occludes[i]) lastOccluder = i;
        }
    }
    std::vector<Rect> pieces;
    for (size_t k = 0; k < kids.size(); ++k) {
        Node& kid = *kids[k];
        if (!kid.ActiveSelf()) continue;
        if (occluders.empty() || lastOccluder <= k) {
            DrawNode(kid, renderer, alpha, clip);
            continue;
        }
        Rect bounds;
        bool any = false;
        SubtreeBounds(kid, bounds, any);
        if (!any) {
            // No layout rectangle below it: scene objects only, whose drawing has no rectangle to cull by.
            DrawNode(kid, renderer, alpha, clip);
            continue;
        }
        // Drawing may touch the pixel beyond a node's edge (see DrawNode): the pieces keep room for it.
        bounds = Rect{bounds.x - 1, bounds.y - 1, bounds.w + 2, bounds.h + 2}.Intersect(clip);
        pieces.assign(1, bounds);
        bool whole = true;
        for (size_t j = k + 1; j < kids.size() && !pieces.empty() && pieces.size() <= kMaxPieces; ++j) {
            if (!occludes[j] || !Overlaps(occluders[j], bounds)) continue;
            Subtract(pieces, occluders[j]);
            whole = false;
        }
        if (bounds.w <= 0 || bounds.h <= 0 || pieces.empty()) continue;  // nothing of it shows
        if (whole || pieces.size() > kMaxPieces) {
            DrawNode(kid, renderer, alpha, clip);
            continue;
        }
        for (const Rect& p : pieces) {
            renderer.PushClip(p);
            DrawNode(kid, renderer, alpha, p);
            renderer.PopClip();
        }
    }
}

void DrawNode(Node& node, Renderer& renderer, float alpha, const Rect& clip) {
    if (!node.ActiveSelf()) return;
    if (CanvasGroup* group = node.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled())
        alpha *= group->alpha;
    if (alpha <= 0.001f) return;
    if (g_worldPass && WorldTransform::IsWorldGroupTop(node)) g_worldPass(node, renderer, alpha);
    bool clipChildren = false;
    // Drawing stays inside the node's rectangle (give or take a pixel): outside the clip it is skipped.
    const Rect& rect = node.ScreenRect();
    bool visible = Overlaps({rect.x - 1, rect.y - 1, rect.w + 2, rect.h + 2}, clip);
    for (auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        if (visible && c->Draws()) {
            DrawContext ctx(renderer, node, rect, alpha, node.UnitScale());
            c->Draw(ctx);
        }
        clipChildren = clipChildren || c->ClipsChildren();
    }
    if (!clipChildren) {
        DrawChildren(node, renderer, alpha, clip);
        return;
    }
    Rect inner = clip.Intersect(rect);
    if (inner.w <= 0 || inner.h <= 0) return;
    renderer.PushClip(rect);
    DrawChildren(node, renderer, alpha, inner);
    renderer.PopClip();
}

// Walks front to back: later children first, then the node itself.
Node* HitNode(Node& node, Vec2 p) {
    // A node being destroyed (a dialog closed by the previous tap of this frame) takes no more presses.
    if (!node.ActiveSelf() || node.IsDestroyRequested()) return nullptr;
    bool clip = false, target = false, blocked = false;
    for (auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        clip = clip || c->ClipsChildren();
        target = target || c->RaycastTarget();
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && !g->blocksRaycasts) blocked = true;
    }
    if (blocked) return nullptr;
    if (!clip || node.ScreenRect().Contains(p)) {
        auto& kids = node.Children();
        for (size_t i = kids.size(); i-- > 0;)
            if (Node* hit = HitNode(*kids[i], p)) return hit;
    }
    if (target && node.ScreenRect().Contains(p)) return &node;
    return nullptr;
}

}  // namespace

Rect PlaceInParent(const Node& node, const Rect& parent, float scale) {
    const RectLayout* l = node.Layout();
    if (!l) return parent;
    Vec3 lp = node.LocalPosition();
    Vec2 amin{parent.x + l->anchorMin.x * parent.w, parent.y + l->anchorMin.y * parent.h};
    Vec2 amax{parent.x + l->anchorMax.x * parent.w, parent.y + l->anchorMax.y * parent.h};
    Vec2 size{amax.x - amin.x + l->sizeDelta.x * scale, amax.y - amin.y + l->sizeDelta.y * scale};
    Vec2 pivot{amin.x + (amax.x - amin.x) * l->pivot.x + (l->anchoredPosition.x + lp.x) * scale,
               amin.y + (amax.y - amin.y) * l->pivot.y + (l->anchoredPosition.y + lp.y) * scale};
    Vec3 k = node.LocalScale();
    size = {size.x * k.x, size.y * k.y};
    return {pivot.x - l->pivot.x * size.x, pivot.y - l->pivot.y * size.y, size.x, size.y};
}

void KeepInsideParent(Node& n) {
    Node* parent = n.Parent();
    if (!parent || !n.HasLayout()) return;
    float unit = parent->UnitScale() > 0 ? parent->UnitScale() : 1;
    const Rect& area = parent->ScreenRect();
    Rect now = PlaceInParent(n, area, unit);
    float x = std::clamp(now.x, area.x, std::max(area.x, area.Right() - now.w));
    float y = std::clamp(now.y, area.y, std::max(area.y, area.Bottom() - now.h));
    if (x != now.x || y != now.y)
        n.SetAnchoredPosition(n.Layout()->anchoredPosition + Vec2{(x - now.x) / unit, (y - now.y) / unit});
}

void Layout(Node& root, Vec2 screen) {
    LayoutNode(root, {0, 0, screen.x, screen.y}, 1, screen);
}

bool CoversScreen(const Node& root, Vec2 screen) {
    if (!root.ActiveSelf()) return false;
    for (auto& c : root.Components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled() && g->alpha < 1)
            return false;
    for (auto& kid : root.Children()) {
        if (!PaintsOpaque(*kid)) continue;
        // Whole pixels only, so that every way of rounding paints the same ones.
        const Rect& r = kid->ScreenRect();
        bool whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) &&
                     r.h == std::floor(r.h);
        if (whole && r.x <= 0 && r.y <= 0 && r.Right() >= screen.x && r.Bottom() >= screen.y) return true;
    }
    return false;
}

void SetWorldPass(WorldPass pass) {
    g_worldPass = pass;
}

void Draw(Node& root, Renderer& renderer) {
    Vec2 size = renderer.OutputSize();
    DrawNode(root, renderer, 1, {0, 0, size.x, size.y});
}

void Draw(Node& root, Renderer& renderer, const Rect& clip) {
    DrawNode(root, renderer, 1, clip);
}

void DrawEverything(Node& root, Renderer& renderer) {
    g_skipHidden = false;
    Draw(root, renderer);
    g_skipHidden = true;
}

Node* HitTest(Node& root, Vec2 point) {
    return HitNode(root, point);
}

}  // namespace platform::UiTree
