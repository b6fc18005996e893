/*
 * Runs a frame in two halves: Tick moves the game on, with waiting input handled before the
 * scene's updates, and Draw repaints what changed. Both go through LayoutScene when they need
 * current node rectangles. Draw takes the scene's damage, has MergeDamage reduce it to separate
 * rectangles, and paints either those or the whole screen. In checking mode the partial layout and
 * the partial picture are each compared with a full one, and differences are counted and logged.
 */
#include "platform/app/Engine.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include <fmt/format.h>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/input/WorldTransform.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/services/DataFolder.h"
#include "platform/twod/WorldView.h"
#include "platform/ui/UiTree.h"

namespace platform {
namespace {
Engine* g_engine = nullptr;
}

// The hit test, world pass and world places are static hooks, set here so that the input, UI and
// scene layers can reach each other's functions. The gestures come last because they are built on
// both the input and the scene.
Engine::Engine(std::unique_ptr<Clock> clock, uint64_t seed) : Runtime(std::move(clock), seed) {
    g_engine = this;
    Renderer::SetCurrent(nullptr);
    input_.SetHitTest(&UiTree::HitTest);
    UiTree::SetWorldPass(&WorldView::DrawGroup);
    Scene::SetWorldPlaces(&WorldView::Places());
    gestures_ = std::make_unique<TouchGestures>(input_, GetScene());
}

// The quit broadcast has to come first, while the components that receive it still exist.
Engine::~Engine() {
    GetScene().BroadcastQuit();
    DestroyScene();  // components may still unsubscribe from the gestures while they are destroyed
    gestures_.reset();
    Audio::Shutdown();
    Renderer::SetCurrent(nullptr);
    // An engine made later has already put itself in g_engine and set the world places again, so
    // an older one that goes away must leave both alone.
    if (g_engine == this) {
        g_engine = nullptr;
        Scene::SetWorldPlaces(nullptr);
    }
}

Engine& Engine::Get() {
    assert(g_engine && "no engine is running");
    return *g_engine;
}

Engine* Engine::TryGet() {
    return g_engine;
}

Renderer* Engine::GetRenderer() const {
    return Renderer::Current();
}

void Engine::SetRenderer(Renderer* renderer) {
    Renderer::SetCurrent(renderer);
}

void Engine::Tick(float dt, double realtime) {
    Scene& scene = GetScene();
    scene.BeginFrame(dt, realtime);
    // Pointer events are matched against screen rectangles, so the tree is laid out before
    // dispatch; a tick without input skips that cost.
    if (input_.Pending()) {
        LayoutScene();
        input_.Dispatch(scene.Root());
    }
    scene.RunUpdates();
    scene.FinishFrame();
    Audio::Frame();
}

// Returns false without painting when there is no renderer, when nothing is dirty and the draw is
// not forced, or when the damage comes down to no visible rectangle.
bool Engine::Draw(bool force) {
    Renderer* renderer = GetRenderer();
    Scene& scene = GetScene();
    if (!renderer || (!force && !scene.Dirty())) return false;
    scene.ClearDirty();
    LayoutScene();
    // From here on nothing moves: each world place is worked out once for the damage and every part drawn.
    const WorldTransform::Pass places;
    // Taken after the layout, so that damage added by nodes the layout moves belongs to this
    // frame.
    Scene::Damage damage = scene.TakeDamage();
    Vec2 out = renderer->OutputSize();
    drawn_.clear();
    // Painting in parts relies on last frame's pixels still being there, so it needs a renderer
    // that keeps its picture. In the other cases drawn_ stays empty, which below means the whole
    // screen.
    if (!force && !damage.all && renderer->KeepsPicture()) {
        std::optional<std::vector<Rect>> parts = MergeDamage(std::move(damage.rects), out);
        if (parts && parts->empty()) return false;  // nothing that shows changed
        if (parts) drawn_ = std::move(*parts);
    }
    // What nothing paints opaque shows the clear colour.
    const Rect screen{0, 0, out.x, out.y};
    const std::vector<Rect> bare = UiTree::Uncovered(scene.Root(), screen);
    if (drawn_.empty()) {
        DrawWhole(*renderer, bare);
        return true;
    }
    // The pixels outside the clips must survive from the last frame, so the frame begins with a
    // fully transparent colour instead of DarkShadow.
    renderer->Begin(Color{0, 0, 0, 0});
    for (const Rect& r : drawn_) {
        renderer->PushClip(r);
        for (const Rect& b : bare) {
            // The bare areas cover the whole screen's gaps, so each is cut to the rectangle being
            // redrawn, and empty cuts are skipped.
            const Rect part = b.Intersect(r);
            if (part.w > 0 && part.h > 0) renderer->FillRect(part, Palette::DarkShadow);
        }
        UiTree::Draw(scene.Root(), *renderer, r);
        renderer->PopClip();
    }
    renderer->End();
    if (checkingRedraw_) CheckRedraw(*renderer, bare);
    return true;
}

void Engine::DrawWhole(Renderer& renderer, const std::vector<Rect>& bare, bool pictures) {
    // Atlases count as used from the last whole frame on.
    SpriteAtlas::BeginDrawPass(renderer);
    const Vec2 out = renderer.OutputSize();
    // When nothing opaque covers any of the screen, one clear does the job; otherwise just the
    // uncovered areas are filled, as the rest gets painted over anyway.
    if (bare.size() == 1 && bare[0] == Rect{0, 0, out.x, out.y}) {
        renderer.Begin(Palette::DarkShadow);
    } else {
        renderer.Begin(Color{0, 0, 0, 0});
        for (const Rect& b : bare) renderer.FillRect(b, Palette::DarkShadow);
    }
    if (pictures)
        UiTree::Draw(GetScene().Root(), renderer);
    else
        UiTree::DrawWithoutPictures(GetScene().Root(), renderer);
    renderer.End();
}

namespace {
// The smallest shown node around the rectangle (or, when none holds it all, around its centre).
void Around(Node& node, const Rect& r, Node*& best, float& bestArea, bool& holdsAll) {
    // An inactive node ends the search for its whole subtree.
    if (!node.ActiveSelf()) return;
    const std::optional<Rect> world = WorldView::ScreenBounds(node);
    const Rect n = world ? *world : node.ScreenRect();
    const bool all = n.x <= r.x && n.y <= r.y && n.Right() >= r.Right() && n.Bottom() >= r.Bottom();
    const Vec2 c = r.Center();
    const bool centre = c.x >= n.x && c.y >= n.y && c.x < n.Right() && c.y < n.Bottom();
    const float area = n.w * n.h;
    if (area > 0 && (all || (centre && !holdsAll))) {
        // Among nodes that hold the whole rectangle the smaller area wins: a 40 by 20 button (800)
        // replaces an 800 by 600 root (480000). On a tie the node visited later wins, so a child
        // is preferred to a parent of the same size.
        if (all != holdsAll || area <= bestArea) {
            best = &node;
            bestArea = area;
            holdsAll = all;
        }
    }
    for (auto& child : node.Children()) Around(*child, r, best, bestArea, holdsAll);
}
}  // namespace

// Must run after the partial frame has ended, since it reads that picture back before drawing over
// it. A renderer that can't give its picture is not checked.
void Engine::CheckRedraw(Renderer& renderer, const std::vector<Rect>& bare) {
    std::vector<uint32_t> parts, whole;
    if (!renderer.ReadPicture(parts)) return;
    // Every window drawn as it is: a kept picture gone stale shows as a difference too.
    DrawWhole(renderer, bare, false);
    renderer.ReadPicture(whole);
    const int w = int(renderer.OutputSize().x);
    int count = 0, l = w, t = 0, r = -1, b = -1;
    for (size_t i = 0; i < parts.size() && i < whole.size(); ++i) {
        if (parts[i] == whole[i]) continue;
        const int x = int(i % size_t(w)), y = int(i / size_t(w));
        // Pixels are visited row by row, so the first difference fixes the top and the latest one
        // the bottom, while left and right need min and max. With w = 800, index 1605 is x 5, y 2.
        if (count++ == 0) t = y;
        l = std::min(l, x);
        r = std::max(r, x);
        b = y;
    }
    if (count == 0) return;
    if (redrawFaults_++ == 0) {
        // The first faulty frame's two pictures are kept beside the log, to look at.
        renderer.SaveScreenshot(DataFolder::Root() / "redraw-fault-whole.png");
        // The screen holds the full redraw by now, so the partial picture is written back just for
        // its screenshot. The full one is then restored, because the next partial frame builds on
        // it.
        renderer.WritePicture(parts);
        renderer.SaveScreenshot(DataFolder::Root() / "redraw-fault-parts.png");
        renderer.WritePicture(whole);
    }
    // The edges are inclusive pixel positions, hence the + 1: columns 3 to 5 are 3 wide.
    const Rect box{float(l), float(t), float(r - l + 1), float(b - t + 1)};
    Node* node = nullptr;
    float area = 0;
    bool holdsAll = false;
    Around(GetScene().Root(), box, node, area, holdsAll);
    Log::Error(
        fmt::format("redraw check: frame {}: {} pixels in [{}, {}, {}, {}] differ from a full redraw; "
                    "a change in {} was not marked",
                    GetTime().frameCount, count, l, t, r - l + 1, b - t + 1,
                    node ? node->Path() : std::string("the screen")));
}

// An empty list means nothing visible changed, while nullopt asks for a whole redraw; Draw treats
// the two differently.
std::optional<std::vector<Rect>> Engine::MergeDamage(std::vector<Rect> rects, Vec2 screen) {
    // Inside the screen, overlapping ones joined; many scattered ones become their bounding box.
    constexpr size_t kMostRects = 12;
    constexpr float kMostOfTheScreen = 0.5f;
    Rect all{0, 0, screen.x, screen.y};
    std::vector<Rect> out;
    for (Rect r : rects) {
        r = r.Intersect(all);
        if (r.w <= 0 || r.h <= 0) continue;
        // A joined rectangle may now reach ones it missed before, so the scan restarts until
        // nothing touches it. With x spans 0-10 and 30-40 stored, a new 10-30 on the same rows
        // joins the first to give 0-30, then the second to give 0-40. Shared edges count as
        // touching.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < out.size(); ++i) {
                const Rect& o = out[i];
                if (r.x <= o.Right() && o.x <= r.Right() && r.y <= o.Bottom() && o.y <= r.Bottom()) {
                    r = r.Union(o);
                    out.erase(out.begin() + long(i));
                    merged = true;
                    break;
                }
            }
        }
        out.push_back(r);
    }
    if (out.size() > kMostRects) {
        Rect box = out[0];
        for (const Rect& r : out) box = box.Union(r);
        out.assign(1, box);
    }
    float area = 0;
    for (const Rect& r : out) area += r.w * r.h;
    // The rectangles no longer overlap, so their areas can simply be summed. On a 1000 by 800
    // screen the limit is 400000 pixels; exactly that much is still drawn in parts.
    if (area > kMostOfTheScreen * screen.x * screen.y) return std::nullopt;
    return out;
}

void Engine::Layout() {
    LayoutScene();
}

void Engine::LayoutScene() {
    // CheckLayout does the normal layout itself before comparing, so one of the two branches is
    // enough to bring the rectangles up to date.
    if (checkingRedraw_)
        CheckLayout();
    else
        UiTree::Layout(GetScene().Root(), ScreenSize(), Density());
    GetScene().ScreenLaidOut(ScreenSize());
}

namespace {
// What the layout pass gives a node, and what it may change of its layout (a stack's children).
struct LaidOutNode {
    Node* node;
    Rect rect, touch;
    float unit;
    std::optional<RectLayout> layout;
};

// Parents are recorded before their children, in child order, so two recordings of an unchanged
// tree match index by index.
void Record(Node& node, std::vector<LaidOutNode>& out) {
    std::optional<RectLayout> layout;
    if (node.HasLayout()) layout = *node.Layout();
    out.push_back({&node, node.ScreenRect(), node.TouchRect(), node.UnitScale(), layout});
    for (auto& child : node.Children()) Record(*child, out);
}

bool Same(const RectLayout& a, const RectLayout& b) {
    return a.anchorMin == b.anchorMin && a.anchorMax == b.anchorMax && a.pivot == b.pivot &&
           a.anchoredPosition == b.anchoredPosition && a.sizeDelta == b.sizeDelta;
}
}  // namespace

// Takes three recordings: before the layout, after the normal pass and after the whole pass. The
// tree is left as the whole pass laid it out.
void Engine::CheckLayout() {
    Node& root = GetScene().Root();
    std::vector<LaidOutNode> start, parts, whole;
    Record(root, start);
    UiTree::Layout(root, ScreenSize(), Density());
    Record(root, parts);
    // The whole pass starts where this one started: what a stack arranged is put back first.
    for (size_t i = 0; i < start.size() && i < parts.size(); ++i)
        if (start[i].layout && parts[i].layout && !Same(*start[i].layout, *parts[i].layout))
            start[i].node->EditLayout() = *start[i].layout;
    UiTree::LayoutWhole(root, ScreenSize(), Density());
    Record(root, whole);
    int count = 0;
    const LaidOutNode* first = nullptr;
    const LaidOutNode* want = nullptr;
    for (size_t i = 0; i < parts.size() && i < whole.size(); ++i) {
        const LaidOutNode& a = parts[i];
        const LaidOutNode& b = whole[i];
        const bool layoutSame =
            a.layout.has_value() == b.layout.has_value() && (!a.layout || Same(*a.layout, *b.layout));
        // Values are compared exactly, without a tolerance, so even a rounding difference between
        // the two passes counts as a fault.
        if (a.rect == b.rect && a.touch == b.touch && a.unit == b.unit && layoutSame) continue;
        if (count++ == 0) first = &a, want = &b;
    }
    // With no differing node but unequal node counts, the tree itself changed between the
    // recordings; first stays null and selects the second message below.
    if (count == 0 && parts.size() == whole.size()) return;
    ++layoutFaults_;
    auto text = [](const Rect& r) { return fmt::format("[{}, {}, {}, {}]", r.x, r.y, r.w, r.h); };
    Log::Error(first ? fmt::format("layout check: frame {}: {} nodes differ from a whole layout; {} has {} "
                                   "(touch {}, unit {}) where it gives {} (touch {}, unit {})",
                                   GetTime().frameCount, count, first->node->Path(), text(first->rect),
                                   text(first->touch), first->unit, text(want->rect), text(want->touch),
                                   want->unit)
                     : fmt::format("layout check: frame {}: the tree changed while it was laid out",
                                   GetTime().frameCount));
}

// Audio changes state first, so components hear of the pause or resume after that call.
void Engine::Pause(bool paused) {
    Audio::Pause(paused);
    GetScene().BroadcastPause(paused);
}

}  // namespace platform
