#include "platform/app/Engine.h"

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
        UiTree::Layout(scene.Root(), ScreenSize());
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
    UiTree::Layout(scene.Root(), ScreenSize());
    SpriteAtlas::BeginDrawPass();
    bool covered = UiTree::CoversScreen(scene.Root(), renderer->OutputSize());
    renderer->Begin(covered ? Color{0, 0, 0, 0} : Palette::DarkShadow);
    UiTree::Draw(scene.Root(), *renderer);
    renderer->End();
    return true;
}

void Engine::Layout() {
    UiTree::Layout(GetScene().Root(), ScreenSize());
}

void Engine::Pause(bool paused) {
    GetScene().BroadcastPause(paused);
}

}  // namespace platform
