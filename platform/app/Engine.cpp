#include "platform/app/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/twod/WorldView.h"
#include "platform/ui/UiTree.h"

namespace platform {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(std::unique_ptr<Clock> clock, uint64_t seed) : Runtime(std::move(clock), seed) {
    g_engine = this;
    Renderer::SetCurrent(nullptr);
    input_.SetHitTest(&UiTree::HitTest);
    UiTree::SetWorldPass(&WorldView::DrawGroup);
    gestures_ = std::make_unique<TouchGestures>(input_, GetScene());
}

Engine::~Engine() {
    GetScene().BroadcastQuit();
    DestroyScene();  // components may still unsubscribe from the gestures while they are destroyed
    gestures_.reset();
    Renderer::SetCurrent(nullptr);
    if (g_engine == this) g_engine = nullptr;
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
    if (input_.Pending()) {
        UiTree::Layout(scene.Root(), ScreenSize(), Density());
        input_.Dispatch(scene.Root());
    }
    scene.RunUpdates();
    scene.FinishFrame();
}

bool Engine::Draw(bool force) {
    Renderer* renderer = GetRenderer();
    Scene& scene = GetScene();
    if (!renderer || (!force && !scene.Dirty())) return false;
    scene.ClearDirty();
    UiTree::Layout(scene.Root(), ScreenSize(), Density());
    Scene::Damage damage = scene.TakeDamage();
    Vec2 out = renderer->OutputSize();
    drawn_.clear();
    if (!force && !damage.all && renderer->KeepsPicture()) {
        std::optional<std::vector<Rect>> parts = MergeDamage(std::move(damage.rects), out);
        if (parts && parts->empty()) return false;  // nothing that shows changed
        if (parts) drawn_ = std::move(*parts);
    }
    bool covered = UiTree::CoversScreen(scene.Root(), out);
    if (drawn_.empty()) {
        // The whole screen. Atlases count as used from the last whole frame on.
        SpriteAtlas::BeginDrawPass(*renderer);
        renderer->Begin(covered ? Color{0, 0, 0, 0} : Palette::DarkShadow);
        UiTree::Draw(scene.Root(), *renderer);
        renderer->End();
        return true;
    }
    renderer->Begin(Color{0, 0, 0, 0});
    for (const Rect& r : drawn_) {
        renderer->PushClip(r);
        if (!covered) renderer->FillRect(r, Palette::DarkShadow);
        UiTree::Draw(scene.Root(), *renderer, r);
        renderer->PopClip();
    }
    renderer->End();
    return true;
}

std::optional<std::vector<Rect>> Engine::MergeDamage(std::vector<Rect> rects, Vec2 screen) {
    // Inside the screen, overlapping ones joined; many scattered ones become their bounding box.
    constexpr size_t kMostRects = 12;
    constexpr float kMostOfTheScreen = 0.5f;
    Rect all{0, 0, screen.x, screen.y};
    std::vector<Rect> out;
    for (Rect r : rects) {
        r = r.Intersect(all);
        if (r.w <= 0 || r.h <= 0) continue;
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < out.size(); ++i) {
                const Rect& o = out[i];
                if (r.x <= o.Right() && o.x <= r.Right() && r.y <= o.Bottom() && o.y <= r.Bottom()) {
                    float l = std::min(r.x, o.x), t = std::min(r.y, o.y);
                    r = {l, t, std::max(r.Right(), o.Right()) - l, std::max(r.Bottom(), o.Bottom()) - t};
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
        for (const Rect& r : out) {
            float l = std::min(box.x, r.x), t = std::min(box.y, r.y);
            box = {l, t, std::max(box.Right(), r.Right()) - l, std::max(box.Bottom(), r.Bottom()) - t};
        }
        out.assign(1, box);
    }
    float area = 0;
    for (const Rect& r : out) area += r.w * r.h;
    if (area > kMostOfTheScreen * screen.x * screen.y) return std::nullopt;
    return out;
}

void Engine::Layout() {
    UiTree::Layout(GetScene().Root(), ScreenSize(), Density());
}

void Engine::Pause(bool paused) {
    GetScene().BroadcastPause(paused);
}

}  // namespace platform
