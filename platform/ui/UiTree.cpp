#include "platform/ui/UiTree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/input/WorldTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/LayoutGroup.h"

// Index of this file:
// [SECTION] Layout
// [SECTION] Occlusion
// [SECTION] Drawing
// [SECTION] Windows kept as pictures
// [SECTION] Layers and draw order
// [SECTION] Touch rectangles
// [SECTION] Hit testing
// [SECTION] Public entry points

namespace platform::UiTree {
namespace {
WorldPass g_worldPass = nullptr;
bool g_skipHidden = true;     // off only while drawing the reference picture
bool g_keepPictures = true;   // off while drawing a reference picture, and while drawing into a picture
bool g_drawing = false;        // inside a drawing pass
bool g_wholeScreen = false;    // the pass draws the whole screen
bool g_aroundPictures = false;  // drawing the pixels around a window's pictures
uint64_t g_pass = 0;           // counts drawing passes
const Renderer* g_renderer = nullptr;  // the pass's

// What one drawing pass works out of a node at most once, however often the walk asks (a pile of windows
// asks for each window at every level, and again around each window's pictures). Only while drawing:
// nothing a pass draws changes what these say.
struct PassNote {
    Rect occluder;        // what Occluder says it covers
    float overhang = 0;   // Node::DrawnOverhang
    bool overhangKnown : 1 = false;
    bool opaqueKnown : 1 = false;
    bool opaque : 1 = false;  // PaintsOpaque
    bool occluderKnown : 1 = false;
    bool occludes : 1 = false;
};
std::vector<PassNote> g_notes;  // this pass's, where each node's DrawingNote says

PassNote* NoteOf(const Node& n) {
    if (!g_drawing) return nullptr;
    Node::DrawNote& note = n.DrawingNote();
    if (note.pass != g_pass) {
        note.pass = g_pass;
        note.index = uint32_t(g_notes.size());
        g_notes.emplace_back();
    }
    return &g_notes[note.index];
}

// Whether what the node keeps of its drawing's reach is still right: nothing in its subtree changed since,
// and this pass draws with the renderer it was measured with. Only a scene counts every change (a tree
// outside one is worked out anew).
bool ReachKept(const Node& n) {
    const Node::DrawNote& kept = n.DrawingNote();
    return kept.reachChanges == n.SubtreeChanges() && kept.reachBy == g_renderer && n.GetScene();
}

float OverhangOf(const Node& n) {
    if (g_drawing && ReachKept(n)) return n.DrawingNote().overhang;
    PassNote* note = NoteOf(n);
    if (!note) return n.DrawnOverhang();
    if (!note->overhangKnown) {
        note->overhang = n.DrawnOverhang();
        note->overhangKnown = true;
    }
    return note->overhang;
}

// Rectangle lists for the walk, their room reused from frame to frame: drawing recurses, so each list
// in use is one of its own.
class Scratch {
public:
    Scratch() {
        if (!Pool().empty()) {
            list_ = std::move(Pool().back());
            Pool().pop_back();
        }
        list_.clear();
    }
    ~Scratch() { Pool().push_back(std::move(list_)); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<Rect>& operator*() { return list_; }
    std::vector<Rect>* operator->() { return &list_; }

private:
    static std::vector<std::vector<Rect>>& Pool() {
        static std::vector<std::vector<Rect>> pool;
        return pool;
    }
    std::vector<Rect> list_;
};

// [SECTION] Layout

// One layout pass. A node is laid out again when it or anything below it counted a change since the pass
// that last laid it out (Node::SubtreeChanges: whatever changes a rectangle marks the node, and the pass's
// own moves count too), and all of a subtree whose top moved, changed size or scale; the rest keeps its
// rectangles, which are what a whole pass would give again.
struct Pass {
    Vec2 screen;
    float density = 1;
    bool whole = false;       // every node, touch placed anew from their rectangles
    bool touchMoved = false;  // a rectangle or what makes a node count for touch changed
};

// What makes a node count in the touch pass: shown, going, passing presses through, pressable, clipping, a
// window of its own. A change of it (most come with a marked change of the node) places touch again.
uint8_t TouchFlags(const Node& n);

// Returns whether the subtree wants laying out again in the next pass.
bool LayoutNode(Node& node, const Rect& parent, float scale, bool placeAll, Pass& pass) {
    Node::LaidOut& note = node.LayoutNote();
    if (!placeAll && note.changes == node.SubtreeChanges()) return false;
    // A stack places its children, and may size itself, before anything is measured.
    LayoutGroup* group = node.GetComponent<LayoutGroup>();
    if (group) group->Arrange();
    Rect rect;
    float unit = scale;
    if (Canvas* canvas = node.GetComponent<Canvas>()) {
        rect = {0, 0, pass.screen.x, pass.screen.y};
        unit = canvas->ScaleFactor(pass.screen, pass.density);
    } else if (node.HasLayout()) {
        rect = PlaceInParent(node, parent, scale);
        unit = scale * node.LocalScale().x;
    } else {
        Vec3 lp = node.LocalPosition();
        Vec3 k = node.LocalScale();
        rect = {parent.x + lp.x * scale, parent.y + lp.y * scale, parent.w * k.x, parent.h * k.y};
        unit = scale * k.x;
    }
    const bool moved = rect != node.ScreenRect() || unit != node.UnitScale();
    const Rect touch = node.TouchRect();
    node.SetScreenRect(rect, unit);
    if (moved)
        pass.touchMoved = true;
    else if (!pass.whole)
        node.SetTouchRect(touch);  // still where the touch pass put it
    if (const uint8_t flags = TouchFlags(node); flags != note.touch) {
        note.touch = flags;
        pass.touchMoved = true;
    }
    // A stack reads its children's sizes before they are laid out: when something below it changes in this
    // pass (a stack inside fitting its content), the next pass comes down to it and arranges it again.
    const uint64_t arranged = node.SubtreeChanges();
    bool again = false;
    for (auto& child : node.Children()) again |= LayoutNode(*child, rect, unit, placeAll || moved, pass);
    again = again || (group && node.SubtreeChanges() != arranged) || !node.GetScene();
    note.changes = again ? Node::LaidOut::kNever : node.SubtreeChanges();
    return again;
}

// [SECTION] Occlusion

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

// Whether the node's own drawing covers its whole rectangle with opaque pixels (a window frame, a panel).
bool PaintsOpaqueNow(const Node& n) {
    if (!n.ActiveSelf()) return false;
    bool opaque = false;
    for (auto& c : n.Components()) opaque = opaque || (c->Enabled() && c->Draws() && c->DrawsOpaque());
    if (!opaque) return false;
    // Only then the slower look for a fading group.
    for (auto& c : n.Components())
        if (auto* g = n.ComponentAs<const CanvasGroup>(c.get()); g && c->Enabled() && g->alpha < 1)
            return false;
    return true;
}

bool PaintsOpaque(const Node& n) {
    PassNote* note = NoteOf(n);
    if (!note) return PaintsOpaqueNow(n);
    if (!note->opaqueKnown) {
        note->opaque = PaintsOpaqueNow(n);
        note->opaqueKnown = true;
    }
    return note->opaque;
}

// How deep below a node an opaque descendant still counts for it (a dialog's backdrop inside its holder).
constexpr int kOccluderDepth = 2;

// A node whose drawing paints opaque pixels over a rectangle, by itself or through a descendant (all of a
// node's subtree is drawn after what comes before the node), and the pixels it surely paints there.
// Only pixels surely inside, however drawing rounds: whole pixels inside, less the last one.
Rect SurelyInside(const Rect& r) {
    // Whole pixels are drawn as they are, every way of rounding.
    if (r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) && r.h == std::floor(r.h))
        return r;
    float left = std::ceil(r.x), top = std::ceil(r.y);
    return {left, top, std::floor(r.Right()) - 1 - left, std::floor(r.Bottom()) - 1 - top};
}

bool Occluder(const Node& n, Rect& out, int depth = 0);

// The same asked of a node itself, once a pass.
bool OccluderOf(const Node& n, Rect& out) {
    PassNote* note = NoteOf(n);
    if (!note) return Occluder(n, out);
    if (!note->occluderKnown) {
        Rect r;
        const bool occludes = Occluder(n, r);
        // Looking below noted other nodes: the notes may have moved.
        note = &g_notes[n.DrawingNote().index];
        note->occludes = occludes;
        note->occluder = r;
        note->occluderKnown = true;
    }
    out = note->occluder;
    return note->occludes;
}

bool Occluder(const Node& n, Rect& out, int depth) {
    if (PaintsOpaque(n)) {
        out = SurelyInside(n.ScreenRect());
        return out.w > 0 && out.h > 0;
    }
    if (depth >= kOccluderDepth || !n.ActiveSelf() || n.ChildCount() == 0) return false;
    bool clips = false;
    for (auto& c : n.Components()) {
        if (!c->Enabled()) continue;
        // A fading group lets what is under it show through.
        if (auto* g = n.ComponentAs<const CanvasGroup>(c.get()); g && g->alpha < 1) return false;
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

// Every rectangle the node's subtree surely paints opaque: the node's own when it paints opaque, else its
// descendants' down to kOccluderDepth below it, inside what clips them. Each is painted after the node's
// parent drew itself.
void Covers(const Node& n, std::vector<Rect>& out, const Rect& limit, int depth = 0) {
    if (PaintsOpaque(n)) {
        const Rect r = SurelyInside(n.ScreenRect()).Intersect(limit);
        if (r.w > 0 && r.h > 0) out.push_back(r);
        return;
    }
    if (depth >= kOccluderDepth || !n.ActiveSelf() || n.ChildCount() == 0) return;
    bool clips = false;
    for (auto& c : n.Components()) {
        if (!c->Enabled()) continue;
        if (auto* g = n.ComponentAs<const CanvasGroup>(c.get()); g && g->alpha < 1) return;
        clips = clips || c->ClipsChildren();
    }
    const Rect inner = clips ? limit.Intersect(SurelyInside(n.ScreenRect())) : limit;
    for (auto& kid : n.Children()) Covers(*kid, out, inner, depth + 1);
}

// Everything the active subtree draws on, from the last layout pass (with what its drawing reaches
// beyond a rectangle), and whether scene objects lie below (drawn where the camera shows them, not in a
// rectangle). Only while drawing; kept in the node while its subtree stays unchanged (a rectangle, an
// activity, a text that reaches further: each change is counted).
struct Reach {
    Rect bounds;
    bool any = false;    // a rectangle below
    bool world = false;  // a scene object below
};

Reach ReachOf(const Node& n) {
    Node::DrawNote& kept = n.DrawingNote();
    if (ReachKept(n)) return {kept.reach, kept.reachAny, kept.reachWorld};
    Reach out;
    const float overhang = OverhangOf(n);
    if (n.ActiveSelf()) {
        out.world = !n.IsUi();
        auto add = [&out](const Rect& r) {
            out.bounds = out.any ? out.bounds.Union(r) : r;
            out.any = true;
        };
        const Rect& r = n.ScreenRect();
        if (r.w > 0 && r.h > 0) add(r.Inset(-overhang));
        for (auto& c : n.Children()) {
            const Reach kid = ReachOf(*c);
            if (kid.any) add(kid.bounds);
            out.world = out.world || kid.world;
        }
    }
    kept.reach = out.bounds;
    kept.reachAny = out.any;
    kept.reachWorld = out.world;
    kept.overhang = overhang;
    kept.reachChanges = n.GetScene() ? n.SubtreeChanges() : ~uint64_t{0};
    kept.reachBy = g_renderer;
    return out;
}

// Whether nothing the subtree draws reaches the clip (drawing touches at most the pixel beyond a
// rectangle). Only while drawing, never the reference picture, which draws every node. What lies wholly
// outside a clip neither shows nor hides anything in it.
bool Misses(const Node& n, const Rect& clip) {
    if (!g_skipHidden || !g_drawing) return false;
    const Reach reach = ReachOf(n);
    return reach.any && !reach.world && !Overlaps(reach.bounds.Inset(-1), clip);
}

// The parts of `pieces` outside `hole`.
void Subtract(std::vector<Rect>& pieces, const Rect& hole) {
    Scratch outList;
    std::vector<Rect>& out = *outList;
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
    pieces.swap(out);  // the old room goes back to the pool
}

// The parts of `area` outside every one of `holes`, exactly, in rectangles that do not overlap: the holes'
// top and bottom edges cut the area into bands, each band keeps the spans of it that no hole crosses, and
// a span that the band above has too lengthens the rectangle it started there. A staircase of N holes
// leaves O(N) rectangles. Stops as soon as there are more than `most`.
void Uncover(const Rect& area, const std::vector<Rect>& holes, size_t most, std::vector<Rect>& out) {
    Scratch insideList, crossingList;
    std::vector<Rect>& inside = *insideList;
    std::vector<Rect>& crossing = *crossingList;  // the holes that cross the band, by their left edges
    // Kept from call to call: drawing runs on one thread.
    static std::vector<float> edges;
    struct Span {
        float left, right;
        size_t piece;  // its rectangle in `out`
    };
    static std::vector<Span> spans, above;
    out.clear();
    if (area.w <= 0 || area.h <= 0) return;
    edges.assign({area.y, area.Bottom()});
    for (const Rect& h : holes) {
        const Rect in = h.Intersect(area);
        if (in.w <= 0 || in.h <= 0) continue;
        inside.push_back(in);
        edges.push_back(in.y);
        edges.push_back(in.Bottom());
    }
    if (inside.empty()) {
        out.push_back(area);
        return;
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::sort(inside.begin(), inside.end(), [](const Rect& a, const Rect& b) { return a.y < b.y; });
    above.clear();
    size_t next = 0;
    for (size_t i = 0; i + 1 < edges.size() && out.size() <= most; ++i) {
        const float top = edges[i], bottom = edges[i + 1];
        std::erase_if(crossing, [top](const Rect& h) { return h.Bottom() <= top; });
        for (; next < inside.size() && inside[next].y <= top; ++next) {
            const Rect& h = inside[next];
            crossing.insert(std::upper_bound(crossing.begin(), crossing.end(), h,
                                             [](const Rect& a, const Rect& b) { return a.x < b.x; }),
                            h);
        }
        spans.clear();
        size_t up = 0;  // the spans above, left to right, that lie before this one
        auto keep = [&](float left, float right) {
            while (up < above.size() && above[up].left < left) ++up;
            if (up < above.size() && above[up].left == left && above[up].right == right) {
                Rect& piece = out[above[up].piece];
                piece.h = bottom - piece.y;
                spans.push_back({left, right, above[up].piece});
                return;
            }
            spans.push_back({left, right, out.size()});
            out.push_back({left, top, right - left, bottom - top});
        };
        float x = area.x;
        for (const Rect& h : crossing) {
            if (h.x > x) keep(x, h.x);
            x = std::max(x, h.Right());
        }
        if (x < area.Right()) keep(x, area.Right());
        above.swap(spans);
    }
}

// The parts of `area` that the covers of the node's children leave in view (the children draw after the
// node), in at most `most` rectangles: when the exact parts are more, as many of the largest covers as
// leave few enough (what the others hide is drawn and then painted over).
void ShownParts(const Node& node, const Rect& area, size_t most, std::vector<Rect>& pieces) {
    Scratch coverList;
    std::vector<Rect>& covers = *coverList;
    for (auto& kid : node.Children())
        if (!g_aroundPictures || !Misses(*kid, area)) Covers(*kid, covers, area);
    Uncover(area, covers, most, pieces);
    if (pieces.size() <= most) return;
    std::sort(covers.begin(), covers.end(),
              [](const Rect& a, const Rect& b) { return a.w * a.h > b.w * b.h; });
    // The most covers found to fit, and the fewest found not to.
    size_t fit = 0, over = covers.size();
    Scratch largestList, trialList;
    std::vector<Rect>& largest = *largestList;
    std::vector<Rect>& trial = *trialList;
    pieces.assign(1, area);
    while (over - fit > 1) {
        const size_t n = (fit + over) / 2;
        largest.assign(covers.begin(), covers.begin() + ptrdiff_t(n));
        Uncover(area, largest, most, trial);
        if (trial.size() > most) {
            over = n;
            continue;
        }
        fit = n;
        pieces.swap(trial);
    }
}

// The parts a drawing that makes `calls` fills and copies is worth cutting into: each part repeats them
// all, a call's own cost is about that of writing a thousand pixels, and a plain fill cut into 256 parts
// still costs less than one drawn under windows that cover a tenth of a screen.
constexpr int kCallsPerDrawing = 256;
size_t MostParts(int calls) {
    return size_t(std::max(1, kCallsPerDrawing / std::max(1, calls)));
}

void DrawNode(Node& node, Renderer& renderer, float alpha, const Rect& clip);
bool DrawKept(Node& node, Renderer& renderer, const std::vector<Rect>& pieces);

// [SECTION] Drawing

// Children in order, each only where no later opaque sibling covers it: a pile of windows costs about
// what the visible part of each costs, not the sum of their areas.
void DrawChildren(Node& node, Renderer& renderer, float alpha, const Rect& clip) {
    auto& kids = node.Children();
    constexpr size_t kMaxPieces = 8;
    Scratch occluders;  // what each child surely covers, empty when nothing
    size_t lastOccluder = 0;
    if (g_skipHidden && alpha >= 0.999f && kids.size() > 1) {
        occluders->resize(kids.size());
        for (size_t i = 0; i < kids.size(); ++i) {
            Rect& r = (*occluders)[i];
            if (!OccluderOf(*kids[i], r)) r = {};
            if (r.w > 0) lastOccluder = i;
        }
    }
    const bool mayKeep = g_keepPictures && alpha >= 0.999f;
    Scratch scratch, aboveList;
    std::vector<Rect>& pieces = *scratch;
    std::vector<Rect>& above = *aboveList;  // the later covers over a child
    auto drawWhole = [&](Node& kid) {
        pieces.assign(1, clip);
        if (!mayKeep || !DrawKept(kid, renderer, pieces)) DrawNode(kid, renderer, alpha, clip);
    };
    for (size_t k = 0; k < kids.size(); ++k) {
        Node& kid = *kids[k];
        if (!kid.ActiveSelf()) continue;
        if (occluders->empty() || lastOccluder <= k) {
            drawWhole(kid);
            continue;
        }
        const Reach& reach = ReachOf(kid);
        if (!reach.any) {
            // No layout rectangle below it: scene objects only, whose drawing has no rectangle to cull by.
            DrawNode(kid, renderer, alpha, clip);
            continue;
        }
        // Drawing may touch the pixel beyond a node's edge (see DrawNode): the pieces keep room for it.
        const Rect bounds = reach.bounds.Inset(-1).Intersect(clip);
        if (bounds.w <= 0 || bounds.h <= 0) continue;
        above.clear();
        for (size_t j = k + 1; j < kids.size(); ++j) {
            const Rect& cover = (*occluders)[j];
            if (cover.w > 0 && Overlaps(cover, bounds)) above.push_back(cover);
        }
        const bool whole = above.empty();
        if (!whole) {
            Uncover(bounds, above, kMaxPieces, pieces);
            if (pieces.empty()) continue;  // nothing of it shows
        }
        if (whole || pieces.size() > kMaxPieces) {
            drawWhole(kid);
            continue;
        }
        if (mayKeep && DrawKept(kid, renderer, pieces)) continue;
        for (const Rect& p : pieces) {
            renderer.PushClip(p);
            DrawNode(kid, renderer, alpha, p);
            renderer.PopClip();
        }
    }
}

void DrawNode(Node& node, Renderer& renderer, float alpha, const Rect& clip) {
    if (!node.ActiveSelf()) return;
    if (g_aroundPictures && Misses(node, clip)) return;
    if (CanvasGroup* group = node.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled())
        alpha *= group->alpha;
    if (alpha <= 0.001f) return;
    if (g_worldPass && WorldTransform::IsWorldGroupTop(node)) g_worldPass(node, renderer, alpha, clip);
    bool clipChildren = false;
    // Drawing stays inside the node's rectangle (give or take a pixel, and what its components say they
    // reach beyond it): outside the clip it is skipped.
    const Rect& rect = node.ScreenRect();
    const float reach = 1 + OverhangOf(node);
    bool visible = Overlaps(rect.Inset(-1), clip) || Overlaps(rect.Inset(-reach), clip);
    bool draws = false;
    int calls = 0;
    for (auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        if (c->Draws()) {
            draws = true;
            calls += c->DrawCalls();
        }
        clipChildren = clipChildren || c->ClipsChildren();
    }
    // What its own opaque children hide of its drawing is left out (a desk under the windows that fill it).
    Scratch parts;
    std::vector<Rect>& shown = *parts;
    bool inParts = false;
    if (visible && draws && g_skipHidden && alpha >= 0.999f && node.ChildCount() > 0) {
        const Rect area = rect.Inset(-reach).Intersect(clip);
        ShownParts(node, area, MostParts(calls), shown);
        inParts = !(shown.size() == 1 && shown[0] == area);
    }
    auto drawOwn = [&] {
        for (auto& c : node.Components()) {
            if (!c->Enabled() || !c->Draws()) continue;
            DrawContext ctx(renderer, node, rect, alpha, node.UnitScale());
            c->Draw(ctx);
        }
    };
    if (!inParts) {
        if (visible && draws) drawOwn();
    } else {
        for (const Rect& p : shown) {
            if (p.w <= 0 || p.h <= 0) continue;
            renderer.PushClip(p);
            drawOwn();
            renderer.PopClip();
        }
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

// [SECTION] Windows kept as pictures

// An unchanged window is drawn once into pictures and copied from then on: one copy per pixel instead of
// its bevels, fields and text. Pictures are made only for a window drawn unchanged before (one that
// changes every frame costs more kept than drawn): one of the whole window when most of it is in view,
// else, in a frame of the whole screen, one of each part in view when the same parts were in view the
// frame before (a window dragged over it changes them every frame; a frame drawn in parts cuts them where
// its changes lie). They are dropped when a whole frame is drawn without the window (hidden,
// covered or gone). The pictures hold only pixels the window's opaque frame surely paints, so they do not
// depend on what lies behind; the pixel or two around them are drawn as they are.
struct KeptWindow {
    Ref<Node> node;
    const Renderer* renderer = nullptr;
    std::array<uint64_t, 3> changes{};  // the subtree's, the ancestors' own, the screen's
    Rect rect;
    bool drawnOnce = false;  // drawn as it is since the last change
    // The window as of `changes`, when made: a picture of each part (whole screen pixels).
    std::vector<Rect> parts;
    std::vector<std::shared_ptr<Texture>> pictures;
    std::vector<Rect> seen;  // the parts of it in view when it was last drawn
    uint64_t pass = 0;
    size_t Pixels() const {
        size_t sum = 0;
        for (const auto& p : pictures) sum += size_t(p->width) * size_t(p->height);
        return sum;
    }
    void Drop() {
        parts.clear();
        pictures.clear();
    }
};
std::vector<KeptWindow> g_kept;
const Scene* g_scene = nullptr;  // the scene whose screen changes the pictures follow

// A window's root: its own drawing paints its rectangle opaque and it takes presses as a layer of its own.
bool IsWindow(const Node& n) {
    bool layer = false;
    for (auto& c : n.Components()) {
        if (c->IsUiRoot()) return false;
        layer = layer || (c->Enabled() && c->TouchLayer());
    }
    return layer && n.Parent() && PaintsOpaque(n);
}

bool ClipsChildren(const Node& n);

// Whether everything below draws inside the rectangle: UI nodes with what their drawing reaches beyond
// their own (text too long for its box, a tab standing out of its row), scene objects where the camera
// shows them (their changes count as the window's, so the picture follows them).
bool InsideAndLaidOut(const Node& n, const Rect& outer) {
    auto inside = [&outer](const Rect& r) {
        return r.x >= outer.x - 0.01f && r.y >= outer.y - 0.01f && r.Right() <= outer.Right() + 0.01f &&
               r.Bottom() <= outer.Bottom() + 0.01f;
    };
    for (auto& kid : n.Children()) {
        if (!kid->ActiveSelf()) continue;
        if (!kid->IsUi()) {
            const std::optional<Rect> shown = Scene::ShownBounds(*kid);
            if (!shown || (shown->w > 0 && shown->h > 0 && !inside(*shown))) return false;
            continue;
        }
        const Rect r = kid->ScreenRect().Inset(-kid->DrawnOverhang());
        if (r.w > 0 && r.h > 0 && !inside(r)) return false;
        // What a node clips to itself (a list scrolled past its rows) draws inside it.
        if (!ClipsChildren(*kid) && !InsideAndLaidOut(*kid, outer)) return false;
    }
    return true;
}

std::array<uint64_t, 3> ChangesOf(const Node& n) {
    uint64_t above = 0;
    for (const Node* a = n.Parent(); a; a = a->Parent()) above += a->OwnChanges();
    return {n.SubtreeChanges(), above, g_scene ? g_scene->ScreenChanges() : 0};
}

// Pixels held in pictures at most: one screen's worth.
size_t PictureBudget(const Renderer& renderer) {
    Vec2 out = renderer.OutputSize();
    return size_t(out.x) * size_t(out.y);
}

size_t PicturePixels() {
    size_t sum = 0;
    for (const KeptWindow& k : g_kept) sum += k.Pixels();
    return sum;
}

// The whole pixels that drawing clipped to `r` may touch.
Rect PixelsAround(const Rect& r) {
    const float left = std::floor(r.x), top = std::floor(r.y);
    return {left, top, std::ceil(r.Right()) - left, std::ceil(r.Bottom()) - top};
}

// Whether there are pictures and they hold all of `wanted`.
bool Holds(const std::vector<Rect>& parts, const std::vector<Rect>& wanted) {
    if (parts.empty()) return false;
    std::vector<Rect> left;
    for (const Rect& w : wanted) {
        left.assign(1, w);
        for (const Rect& p : parts) Subtract(left, p);
        if (!left.empty()) return false;
    }
    return true;
}

// Draws the window into a picture of each part; false (and nothing kept) when they can't all be made.
bool MakePictures(KeptWindow& k, Node& node, Renderer& renderer, std::vector<Rect> parts) {
    k.Drop();
    size_t need = 0;
    for (const Rect& p : parts) need += size_t(p.w) * size_t(p.h);
    const size_t budget = PictureBudget(renderer);
    if (need > budget) return false;
    // Within the budget: the pictures least recently used go, never those this frame has drawn.
    while (PicturePixels() + need > budget) {
        KeptWindow* oldest = nullptr;
        for (KeptWindow& o : g_kept)
            if (!o.pictures.empty() && o.pass != g_pass && (!oldest || o.pass < oldest->pass)) oldest = &o;
        if (!oldest) return false;
        oldest->Drop();
    }
    g_keepPictures = false;
    for (const Rect& p : parts) {
        std::shared_ptr<Texture> picture = renderer.BeginPicture(p, nullptr);
        if (!picture) break;
        DrawNode(node, renderer, 1, p);
        renderer.EndPicture();
        k.pictures.push_back(std::move(picture));
    }
    g_keepPictures = true;
    if (k.pictures.size() != parts.size()) {
        k.Drop();
        return false;
    }
    k.parts = std::move(parts);
    return true;
}

// Draws the window where it shows (the pieces of the screen, inside the clip) from its pictures, making
// them first when they are due; false when the window is to be drawn as it is.
bool DrawKept(Node& node, Renderer& renderer, const std::vector<Rect>& pieces) {
    if (!IsWindow(node)) return false;
    const Rect& rect = node.ScreenRect();
    const Vec2 out = renderer.OutputSize();
    const Rect area = SurelyInside(rect).Intersect({0, 0, out.x, out.y});
    constexpr float kSmallest = 64 * 64;  // smaller windows cost little to draw
    if (area.w * area.h < kSmallest) return false;
    auto it = std::find_if(g_kept.begin(), g_kept.end(),
                           [&](const KeptWindow& k) { return k.node.Get() == &node && k.renderer == &renderer; });
    if (it == g_kept.end()) {
        g_kept.push_back({});
        it = g_kept.end() - 1;
        it->node = &node;
        it->renderer = &renderer;
    }
    KeptWindow& k = *it;
    k.pass = g_pass;
    // The window's own pixels in view.
    Scratch wantedList;
    std::vector<Rect>& wanted = *wantedList;
    float shown = 0;
    for (const Rect& p : pieces) {
        const Rect w = PixelsAround(p).Intersect(area);
        if (w.w <= 0 || w.h <= 0) continue;
        wanted.push_back(w);
        shown += w.w * w.h;
    }
    const bool sameView = wanted == k.seen;
    k.seen = wanted;
    const auto changes = ChangesOf(node);
    if (!k.drawnOnce || k.changes != changes || !(k.rect == rect)) {
        k.changes = changes;
        k.rect = rect;
        k.drawnOnce = true;
        k.Drop();
        return false;
    }
    if (!Holds(k.parts, wanted)) {
        // Known once it was drawn (a label knows whether its text reaches out).
        if (wanted.empty() || node.DrawnOverhang() > 0 || !InsideAndLaidOut(node, rect)) return false;
        if (shown >= 0.5f * area.w * area.h) {
            // Made whole when most of it is drawn anyway.
            if (!MakePictures(k, node, renderer, {area})) return false;
        } else if (!g_wholeScreen || !sameView || !MakePictures(k, node, renderer, wanted)) {
            k.Drop();
            return false;
        }
    }
    g_keepPictures = false;
    Scratch ringList, pieceRing;
    std::vector<Rect>& ring = *ringList;
    const Rect outer{rect.x - 1, rect.y - 1, rect.w + 2, rect.h + 2};
    for (const Rect& piece : pieces) {
        renderer.PushClip(piece);
        for (size_t i = 0; i < k.parts.size(); ++i)
            if (Overlaps(k.parts[i], piece)) renderer.DrawPicture(*k.pictures[i], k.parts[i]);
        renderer.PopClip();
        // The pixels between the pictures and the one beyond the window's edge, drawn as they are below.
        pieceRing->assign(1, outer.Intersect(piece));
        Subtract(*pieceRing, area);
        for (const Rect& p : *pieceRing)
            if (p.w > 0 && p.h > 0) ring.push_back(p);
    }
    // Strips of the ring that pieces side by side cut apart are walked as one.
    for (size_t i = 0; i < ring.size(); ++i)
        for (size_t j = i + 1; j < ring.size(); ++j) {
            Rect& a = ring[i];
            const Rect& b = ring[j];
            const bool column = a.x == b.x && a.w == b.w && (a.Bottom() == b.y || b.Bottom() == a.y);
            const bool row = a.y == b.y && a.h == b.h && (a.Right() == b.x || b.Right() == a.x);
            if (!column && !row) continue;
            a = a.Union(b);
            ring.erase(ring.begin() + std::ptrdiff_t(j));
            j = i;  // what grew may meet one passed over
        }
    // All of it lies inside the window (as when its pictures were made): only what reaches it is walked.
    g_aroundPictures = true;
    for (const Rect& p : ring) {
        renderer.PushClip(p);
        DrawNode(node, renderer, 1, p);
        renderer.PopClip();
    }
    g_aroundPictures = false;
    g_keepPictures = true;
    return true;
}

// After a whole frame: the pictures of windows it did not draw go.
void DropUnseenPictures() {
    std::erase_if(g_kept, [](const KeptWindow& k) { return k.pass != g_pass || !k.node; });
}

// [SECTION] Layers and draw order

bool IsLayer(const Node& n) {
    for (auto& c : n.Components())
        if (c->Enabled() && c->TouchLayer()) return true;
    return false;
}

const Node* LayerOf(const Node& n) {
    const Node* at = n.Parent();
    while (at && !IsLayer(*at)) at = at->Parent();
    return at;
}

bool IsAncestor(const Node* ancestor, const Node* n) {
    for (const Node* at = n ? n->Parent() : nullptr; at; at = at->Parent())
        if (at == ancestor) return true;
    return false;
}

bool BlocksRaycasts(const Node& n) {
    for (auto& c : n.Components())
        if (auto* g = n.ComponentAs<const CanvasGroup>(c.get()); g && c->Enabled() && !g->blocksRaycasts)
            return false;
    return true;
}

bool ClipsChildren(const Node& n) {
    for (auto& c : n.Components())
        if (c->Enabled() && c->ClipsChildren()) return true;
    return false;
}

// Whether `a` is drawn after (in front of) `b`: a descendant is drawn after its ancestors, a later
// sibling's subtree after an earlier one's.
bool DrawnAfter(const Node& a, const Node& b) {
    std::vector<const Node*> pa, pb;
    for (const Node* n = &a; n; n = n->Parent()) pa.push_back(n);
    for (const Node* n = &b; n; n = n->Parent()) pb.push_back(n);
    size_t i = pa.size(), j = pb.size();
    while (i > 0 && j > 0 && pa[i - 1] == pb[j - 1]) --i, --j;
    if (i == 0) return false;  // a is b or one of its ancestors
    if (j == 0) return true;   // a lies below b
    const Node* parent = pa[i - 1]->Parent();
    if (!parent) return false;
    for (auto& kid : parent->Children()) {
        if (kid.get() == pa[i - 1]) return false;
        if (kid.get() == pb[j - 1]) return true;
    }
    return false;
}

// [SECTION] Touch rectangles

uint8_t TouchFlags(const Node& n) {
    return uint8_t(n.ActiveSelf() | n.IsDestroyRequested() << 1 | BlocksRaycasts(n) << 2 |
                   IsPressable(n) << 3 | ClipsChildren(n) << 4 | IsLayer(n) << 5);
}

// The controls the touch pass placed last: each keeps its grown touch rectangle until the pass runs again.
std::vector<Ref<Node>> g_placedTouch;

// A control sits on another when it lies inside it (a close button on its title bar), or when it is drawn
// after it, in the same window and wholly over it (an OK button on a window's bring-to-front backdrop).
bool SitsOn(const Node& n, const Node& under) {
    if (IsAncestor(&under, &n)) return true;
    if (LayerOf(n) != LayerOf(under) || !DrawnAfter(n, under)) return false;
    const Rect& a = n.ScreenRect();
    const Rect& b = under.ScreenRect();
    return a.x >= b.x && a.y >= b.y && a.Right() <= b.Right() && a.Bottom() <= b.Bottom();
}

// The controls a finger can press, front to back, each with the window it lies in.
struct Pressable {
    Node* node;
    const Node* layer;
};

void CollectPressables(Node& n, std::vector<Pressable>& out) {
    if (!n.ActiveSelf() || n.IsDestroyRequested() || !BlocksRaycasts(n)) return;
    auto& kids = n.Children();
    for (size_t i = kids.size(); i-- > 0;) CollectPressables(*kids[i], out);
    if (IsPressable(n)) out.push_back({&n, LayerOf(n)});
}

// The rectangle grown about its centre to at least `size` each way.
Rect Grown(const Rect& r, float size) {
    float w = std::max(r.w, size), h = std::max(r.h, size);
    return {r.x - (w - r.w) / 2, r.y - (h - r.h) / 2, w, h};
}

// Which sides of a touch rectangle a neighbour took.
struct Cuts {
    bool left = false, top = false, right = false, bottom = false;
};

// Splits the gap between two controls drawn apart: each keeps the touch on its side of the middle.
void SplitGap(const Rect& a, Rect& ta, Cuts& ca, const Rect& b, Rect& tb, Cuts& cb) {
    float gapX = std::max(b.x - a.Right(), a.x - b.Right());
    float gapY = std::max(b.y - a.Bottom(), a.y - b.Bottom());
    if (gapX < 0 && gapY < 0) return;  // drawn over each other: the one in front takes the press
    auto cutBefore = [](Rect& t, Cuts& c, float at) {  // t keeps what lies before `at`
        if (t.Right() > at) t.w = std::max(0.f, at - t.x), c.right = true;
    };
    auto cutAfter = [](Rect& t, Cuts& c, float at) {  // t keeps what lies from `at` on
        if (t.x < at) {
            t.w = std::max(0.f, t.Right() - at);
            t.x = at;
            c.left = true;
        }
    };
    auto cutAbove = [](Rect& t, Cuts& c, float at) {
        if (t.Bottom() > at) t.h = std::max(0.f, at - t.y), c.bottom = true;
    };
    auto cutBelow = [](Rect& t, Cuts& c, float at) {
        if (t.y < at) {
            t.h = std::max(0.f, t.Bottom() - at);
            t.y = at;
            c.top = true;
        }
    };
    if (gapX >= gapY) {
        bool aLeft = a.Right() <= b.x;
        float mid = aLeft ? (a.Right() + b.x) / 2 : (b.Right() + a.x) / 2;
        if (aLeft) {
            cutBefore(ta, ca, mid);
            cutAfter(tb, cb, mid);
        } else {
            cutAfter(ta, ca, mid);
            cutBefore(tb, cb, mid);
        }
    } else {
        bool aAbove = a.Bottom() <= b.y;
        float mid = aAbove ? (a.Bottom() + b.y) / 2 : (b.Bottom() + a.y) / 2;
        if (aAbove) {
            cutAbove(ta, ca, mid);
            cutBelow(tb, cb, mid);
        } else {
            cutBelow(ta, ca, mid);
            cutAbove(tb, cb, mid);
        }
    }
}

// A touch rectangle that a neighbour cut short on one side grows on the other, where nothing took it,
// back to a finger's size: a close button just above its window's content takes its finger's worth of
// touch from the desk above the window (past the screen's edge, as any margin, where the window is at
// the top: a finger at the edge reaches it).
void GrowAwayFromCuts(Rect& t, const Cuts& c, float size) {
    if (t.h < size && c.bottom != c.top) {
        if (c.bottom) t.y -= size - t.h;
        t.h = size;
    }
    if (t.w < size && c.right != c.left) {
        if (c.right) t.x -= size - t.w;
        t.w = size;
    }
}

// Grows each control's touch rectangle to a finger's size, inside what clips it, then splits it with its
// neighbours in the same window.
void PlaceTouch(Node& root, float minPixels) {
    // Those that no longer count touch where they are drawn, as every other node does.
    for (const Ref<Node>& ref : g_placedTouch)
        if (Node* n = ref.Get()) n->SetTouchRect(n->ScreenRect());
    std::vector<Pressable> all;
    CollectPressables(root, all);
    std::vector<Rect> touch(all.size());
    std::vector<Cuts> cuts(all.size());
    auto clip = [&](size_t i) {
        for (const Node* at = all[i].node->Parent(); at; at = at->Parent())
            if (ClipsChildren(*at)) touch[i] = touch[i].Intersect(at->ScreenRect());
    };
    auto split = [&] {
        for (size_t i = 0; i < all.size(); ++i) {
            const Rect& a = all[i].node->ScreenRect();
            for (size_t j = i + 1; j < all.size(); ++j) {
                if (all[i].layer != all[j].layer || !Overlaps(touch[i], touch[j])) continue;
                SplitGap(a, touch[i], cuts[i], all[j].node->ScreenRect(), touch[j], cuts[j]);
            }
        }
    };
    for (size_t i = 0; i < all.size(); ++i) {
        touch[i] = Grown(all[i].node->ScreenRect(), minPixels);
        clip(i);
    }
    split();
    bool grew = false;
    for (size_t i = 0; i < all.size(); ++i) {
        Rect before = touch[i];
        GrowAwayFromCuts(touch[i], cuts[i], minPixels);
        if (touch[i] != before) {
            clip(i);
            grew = true;
        }
    }
    // What grew meets its farther neighbours in the middle too.
    if (grew) split();
    g_placedTouch.clear();
    for (size_t i = 0; i < all.size(); ++i) {
        all[i].node->SetTouchRect(touch[i]);
        g_placedTouch.emplace_back(all[i].node);
    }
}

// What the last pass was for: another root, screen or density lays everything out again, and a change
// of any node's children (added, removed, shown, hidden, going, reordered) places touch again.
struct LastPass {
    const Node* root = nullptr;
    Vec2 screen;
    float density = 0;
    uint64_t siblingChanges = 0;
} g_lastPass;

void RunPass(Node& root, Vec2 screen, float density, bool whole) {
    const Scene* scene = root.GetScene();
    // Out of a scene nothing counts its changes.
    whole = whole || !scene || &root != g_lastPass.root || screen != g_lastPass.screen ||
            density != g_lastPass.density;
    Pass pass{screen, density, whole};
    LayoutNode(root, {0, 0, screen.x, screen.y}, 1, whole, pass);
    const uint64_t siblings = scene ? scene->SiblingChanges() : 0;
    if (whole || pass.touchMoved || siblings != g_lastPass.siblingChanges)
        PlaceTouch(root, kTouchDp * density);
    g_lastPass = {scene ? &root : nullptr, screen, density, siblings};
}

// [SECTION] Hit testing

float DistanceTo(const Rect& r, Vec2 p) {
    float dx = std::max({r.x - p.x, 0.f, p.x - r.Right()});
    float dy = std::max({r.y - p.y, 0.f, p.y - r.Bottom()});
    return std::sqrt(dx * dx + dy * dy);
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
        if (auto* g = node.ComponentAs<CanvasGroup>(c.get()); g && !g->blocksRaycasts) blocked = true;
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

// [SECTION] Public entry points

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

void Layout(Node& root, Vec2 screen, float density) {
    RunPass(root, screen, density, false);
}

void LayoutWhole(Node& root, Vec2 screen, float density) {
    RunPass(root, screen, density, true);
}

bool IsPressable(const Node& node) {
    bool handles = false, target = false;
    for (auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        handles = handles || c->HandlesPointer();
        target = target || c->RaycastTarget();
    }
    return handles && target;
}

std::vector<Rect> Uncovered(const Node& root, const Rect& area) {
    std::vector<Rect> pieces{area};
    if (!root.ActiveSelf()) return pieces;
    for (auto& c : root.Components())
        if (auto* g = root.ComponentAs<const CanvasGroup>(c.get()); g && g->Enabled() && g->alpha < 1) return pieces;
    ShownParts(root, area, MostParts(1), pieces);  // each cleared with one fill
    return pieces;
}

void SetWorldPass(WorldPass pass) {
    g_worldPass = pass;
}

void Draw(Node& root, Renderer& renderer) {
    Vec2 size = renderer.OutputSize();
    ++g_pass;
    g_scene = root.GetScene();
    g_notes.clear();
    g_renderer = &renderer;
    g_drawing = g_wholeScreen = true;
    DrawNode(root, renderer, 1, {0, 0, size.x, size.y});
    g_drawing = g_wholeScreen = false;
    if (g_keepPictures) DropUnseenPictures();
}

void Draw(Node& root, Renderer& renderer, const Rect& clip) {
    ++g_pass;
    g_scene = root.GetScene();
    // A window closed or hidden since lets its picture go at once.
    std::erase_if(g_kept, [](const KeptWindow& k) { return !k.node || !k.node->ActiveInHierarchy(); });
    g_notes.clear();
    g_renderer = &renderer;
    g_drawing = true;
    DrawNode(root, renderer, 1, clip);
    g_drawing = false;
}

void DrawWithoutPictures(Node& root, Renderer& renderer) {
    const bool was = g_keepPictures;
    g_keepPictures = false;
    Draw(root, renderer);
    g_keepPictures = was;
}

void DrawEverything(Node& root, Renderer& renderer) {
    g_skipHidden = false;
    DrawWithoutPictures(root, renderer);
    g_skipHidden = true;
}

size_t KeptPictures() {
    size_t n = 0;
    for (const KeptWindow& k : g_kept) n += !k.pictures.empty();
    return n;
}

size_t KeptPicturePixels() {
    return PicturePixels();
}

Node* HitTest(Node& root, Vec2 point) {
    Node* exact = HitNode(root, point);
    // The control the exact hit belongs to (a label on a button is the button's).
    Node* control = exact;
    while (control && !IsPressable(*control)) control = control->Parent();
    const Node* exactLayer = exact;
    while (exactLayer && !IsLayer(*exactLayer)) exactLayer = exactLayer->Parent();
    std::vector<Pressable> all;
    CollectPressables(root, all);
    std::vector<Node*> near;
    for (const Pressable& c : all) {
        Node* n = c.node;
        if (n == control || !n->TouchRect().Contains(point) || n->ScreenRect().Contains(point)) continue;
        // A margin reaches what lies behind its control, and the rest of its own window.
        if (!exact || DrawnAfter(*n, *exact) || c.layer == exactLayer) near.push_back(n);
    }
    if (control) {
        // An exact hit keeps the press, unless a control that sits on it is near.
        std::erase_if(near, [&](Node* n) { return !SitsOn(*n, *control); });
        if (near.empty()) return exact;
    }
    // A control gives way to the controls that sit on it; of the rest the nearest wins.
    std::erase_if(near, [&](Node* n) {
        return std::any_of(near.begin(), near.end(), [n](Node* m) { return m != n && SitsOn(*m, *n); });
    });
    Node* best = nullptr;
    float bestDistance = 0;
    for (Node* n : near) {
        float d = DistanceTo(n->ScreenRect(), point);
        if (!best || d < bestDistance) {
            best = n;
            bestDistance = d;
        }
    }
    return best ? best : exact;
}

}  // namespace platform::UiTree
