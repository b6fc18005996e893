#include "minigames/mirrapix/MirrapixGameOperation.h"

#include <fmt/format.h>

#include "foundation/CoroutineManager.h"
#include "minigames/mirrapix/LevelManager.h"
#include "minigames/mirrapix/MirrapixGame.h"
#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics2D.h"
#include "platform/input/TouchGestures.h"
#include "platform/ui/Canvas.h"

namespace MiniGame::Mirrapix {

float GameOperation::ScaledFactor(const platform::Canvas* canvas, platform::Vec2 screen, float density) {
    if (!canvas || screen.x <= 0 || screen.y <= 0) return 1;
    // The canvas's own scale: it follows the reference resolution by its match factor, but a layout unit
    // never gets smaller than its floor in dp on a dense screen.
    const float pixelsPerUnit = canvas->ScaleFactor(screen, density);
    return pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 1;
}

GameOperation::GameOperation(const platform::Canvas* canvas) {
    platform::Engine& engine = platform::Engine::Get();
    scaledFactor = ScaledFactor(canvas, engine.ScreenSize(), engine.Density());
    subscription_ = engine.Gestures().Subscribe(platform::TouchGesture::Phase::Up,
                                                [this](const platform::TouchGesture& g) { OnTouchUp(g); });
}

GameOperation::~GameOperation() {
    Release();
}

void GameOperation::Release() {
    subscription_.Reset();
}

void GameOperation::OnTouchUp(const platform::TouchGesture& gesture) {
    // A touch cut off by a lost focus was never lifted where it is: it is no tap.
    if (!isEnable || gesture.cancelled) return;
    Game* game = Game::Instance;
    if (!game) return;
    platform::RaycastHit2D hit = platform::Physics2D::Raycast(gesture.position);
    platform::Camera* camera = platform::Camera::Main();
    if (hit && camera) {
        platform::Log::Info(fmt::format("level {0} pass", LevelManager::Instance().CurLevel()));
        platform::Vec2 centre = camera->WorldToScreen(hit.collider->Bounds().Center());
        Disable();
        platform::Audio::Play("found_difference");
        game->PassCurrentLevel({centre.x * scaledFactor, centre.y * scaledFactor});
        return;
    }
    game->OnPressFailed({gesture.position.x * scaledFactor, gesture.position.y * scaledFactor});
}

void GameOperation::DelaySetOperationEnable() {
    pendingEnable_ = CoroutineManager::Instance().Start(EnableLater(weak_from_this()));
}

void GameOperation::Disable() {
    isEnable = false;
    if (pendingEnable_) CoroutineManager::Instance().Stop(pendingEnable_);
    pendingEnable_ = {};
}

platform::Routine GameOperation::EnableLater(std::weak_ptr<GameOperation> operation) {
    co_await platform::WaitSeconds(0.5);
    // The window may have closed meanwhile; its touch handling is gone then.
    if (auto op = operation.lock()) op->isEnable = true;
}

}  // namespace MiniGame::Mirrapix
