/*
 * Ties the scene, pointer input, gestures and renderer into one frame cycle. Tick begins the
 * scene's frame, dispatches pending input, runs updates and finishes the frame; Draw paints only
 * when the scene is dirty or the caller forces it. The constructor publishes the object through a
 * global that Get and TryGet read.
 */
#include "platform/core/Engine.h"

#include <cassert>

#include "platform/render/Renderer.h"
#include "platform/resources/SpriteAtlas.h"
#include "platform/ui/UiTree.h"

namespace platform {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(std::unique_ptr<Clock> clock, uint64_t seed) : clock_(std::move(clock)), random_(seed) {
    g_engine = this;
    scene_ = std::make_unique<Scene>();
    gestures_ = std::make_unique<TouchGestures>(input_, *scene_);
}

Engine::~Engine() {
    scene_->BroadcastQuit();
    scene_.reset();  // components may still unsubscribe from the gestures while they are destroyed
    gestures_.reset();
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() {
    assert(g_engine && "no engine is running");
    return *g_engine;
}

Engine* Engine::TryGet() {
    return g_engine;
}

void Engine::SetScreen(Vec2 size, Rect safeArea) {
    // Repeating the current values leaves the scene unmarked, so it causes no redraw.
    if (size == screen_ && safeArea == safeArea_) return;
    screen_ = size;
    safeArea_ = safeArea;
    scene_->MarkDirty();
}

void Engine::Tick(float dt, double realtime) {
    scene_->BeginFrame(dt, realtime);
    // Layout runs first so that input meets up-to-date rectangles; frames without input skip that
    // cost here.
    if (input_.Pending()) {
        UiTree::Layout(scene_->Root(), screen_);
        input_.Dispatch(scene_->Root());
    }
    scene_->RunUpdates();
    scene_->FinishFrame();
}

bool Engine::Draw(bool force) {
    if (!renderer_ || (!force && !scene_->Dirty())) return false;
    // Cleared before layout and drawing, so a change marked during them is kept for the next Draw.
    scene_->ClearDirty();
    UiTree::Layout(scene_->Root(), screen_);
    SpriteAtlas::BeginDrawPass();
    bool covered = UiTree::CoversScreen(scene_->Root(), renderer_->OutputSize());
    renderer_->Begin(covered ? Color{0, 0, 0, 0} : Palette::DarkShadow);
    UiTree::Draw(scene_->Root(), *renderer_);
    renderer_->End();
    return true;
}

void Engine::Layout() {
    UiTree::Layout(scene_->Root(), screen_);
}

void Engine::Pause(bool paused) {
    scene_->BroadcastPause(paused);
}

}  // namespace platform
