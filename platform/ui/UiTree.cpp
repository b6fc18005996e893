#include "platform/ui/UiTree.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawContext.h"
#include "platform/twod/WorldView.h"
#include "platform/ui/LayoutGroup.h"

namespace platform::UiTree {
namespace {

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

void DrawNode(Node& node, Renderer& renderer, float alpha) {
    if (!node.ActiveSelf()) return;
    if (CanvasGroup* group = node.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled())
        alpha *= group->alpha;
    if (alpha <= 0.001f) return;
    if (WorldView::IsGroupTop(node)) WorldView::DrawGroup(node, renderer, alpha);
    bool clip = false;
    for (auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        if (c->Draws()) {
            DrawContext ctx(renderer, node, node.ScreenRect(), alpha, node.UnitScale());
            c->Draw(ctx);
        }
        clip = clip || c->ClipsChildren();
    }
    if (clip) renderer.PushClip(node.ScreenRect());
    for (auto& child : node.Children()) DrawNode(*child, renderer, alpha);
    if (clip) renderer.PopClip();
}

// Walks front to back: later children first, then the node itself.
Node* HitNode(Node& node, Vec2 p) {
    if (!node.ActiveSelf()) return nullptr;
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

void Layout(Node& root, Vec2 screen) { LayoutNode(root, {0, 0, screen.x, screen.y}, 1, screen); }

void Draw(Node& root, Renderer& renderer) { DrawNode(root, renderer, 1); }

Node* HitTest(Node& root, Vec2 point) { return HitNode(root, point); }

}  // namespace platform::UiTree
