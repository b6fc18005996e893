/*
 * Turns touch gestures into piece drags. OnTouchDown takes a piece from the offer, hides it and
 * copies its shape to the dragged and the highlighted piece; moves then reposition the dragged one
 * and judge the board cell it is over, and OnTouchUp asks GameLogic to place the original at the
 * cell judged last. Screen pixels become play-scene units in ScreenPosToScenePos and a cell in
 * CellOf, which needs scaledFactor to be up to date. isDraging, the selected piece and the last
 * cell carry the drag from one gesture to the next.
 */
#include "minigames/block_puzzle/BlockGameOperation.h"

#include <fmt/format.h>
#include <cmath>

#include "minigames/block_puzzle/BlockGame.h"
#include "minigames/block_puzzle/GameLogic.h"
#include "minigames/block_puzzle/UIMiniGameBlockPuzzle.h"
#include "platform/app/Engine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics2D.h"
#include "platform/input/TouchGestures.h"
#include "platform/input/WorldTransform.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace MiniGame::Block {
namespace {
constexpr float kCell = GameConst::BlockGameAreaSize;
}

template <class V>
void GameOperation::Fields(V& v) {
    v("highLightBlockSet", highLightBlockSet);
    v("dragingBlockSet", dragingBlockSet);
    v("dragRoot", dragRoot);
    v("isEdit", isEdit);
    v.FailIf(!highLightBlockSet || !dragingBlockSet || !dragRoot,
             "GameOperation needs highLightBlockSet, dragingBlockSet and dragRoot");
}

DEFINE_TEMPLATE_FIELDS(GameOperation);

void GameOperation::Start() {
    Instance = this;
    isEnable = true;
    UpdateScaledFactor();
    dragingBlockSet->GetNode()->SetActive(false);
    highLightBlockSet->GetNode()->SetActive(false);
    auto& g = platform::TouchGestures::Get();
    using P = platform::TouchGesture::Phase;
    // The handlers capture this, so the subscriptions must not outlive the component; OnDestroy
    // resets them.
    down_ = g.Subscribe(P::Down, [this](const platform::TouchGesture& e) { OnTouchDown(e); });
    up_ = g.Subscribe(P::Up, [this](const platform::TouchGesture& e) { OnTouchUp(e); });
    swipe_ = g.Subscribe(P::Swipe, [this](const platform::TouchGesture& e) { OnSwipe(e); });
}

void GameOperation::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    down_.Reset();
    up_.Reset();
    swipe_.Reset();
}

GameLogic* GameOperation::Logic() const {
    return Game::Instance ? Game::Instance->gameLogic.Get() : nullptr;
}

// The subscriptions last until OnDestroy, even while the node is inactive or waiting to be
// destroyed, so each handler asks here first.
bool GameOperation::Live() const {
    return IsActiveAndEnabled() && !GetNode()->IsDestroyRequested();
}

void GameOperation::UpdateScaledFactor() {
    // The play scene may be drawn at a fraction of the canvas unit (the window's board scale); the world
    // transform says how many pixels one play-scene unit takes.
    platform::Camera* cam = platform::Camera::Main();
    if (!cam) return;
    const float pixelsPerUnit = platform::WorldTransform::Scale(*GetNode()).x *
                                cam->PixelsPerUnit(platform::Engine::Get().ScreenSize());
    // At 2 pixels per unit the factor is 0.5. With a scale of 0 the previous factor stays, which
    // avoids a division by zero.
    if (pixelsPerUnit > 0) scaledFactor = 1 / pixelsPerUnit;
}

platform::Vec2 GameOperation::ScreenPosToStandardPos(platform::Vec2 p) const {
    const platform::Vec2 screen = platform::Engine::Get().ScreenSize();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    return {(p.x - static_cast<float>(w / 2)) * scaledFactor,
            (p.y - static_cast<float>(h / 2)) * scaledFactor};
}

platform::Vec2 GameOperation::ScreenPosToScenePos(platform::Vec2 p) const {
    // Without a camera the origin is the point itself, and the result is (0, 0).
    platform::Vec2 origin = p;
    if (platform::Camera* cam = platform::Camera::Main()) {
        const platform::Vec3 w = platform::WorldTransform::Position(*GetNode());
        origin = cam->WorldToScreen({w.x, w.y});
    }
    // Both points are measured from the same screen centre, so it cancels out and only their
    // scaled distance remains.
    const platform::Vec2 a = ScreenPosToStandardPos(p), b = ScreenPosToStandardPos(origin);
    return {a.x - b.x, a.y - b.y};
}

// Scene y grows upward while rows count from the top, hence the subtraction from the height of
// 576. The board's centre gives 288 / 64 = 4.5 on both axes, so cell (4, 4). Because of the
// truncation, a point less than one cell left of the board, say at -32 / 64 = -0.5, still gives
// column 0.
platform::Vec2 GameOperation::CellOf(platform::Vec2 s, platform::Vec3 g) {
    const float baseX = kCell * (-9 / 2) - kCell / 2;  // -288: the integer division truncates toward zero
    const float baseY = baseX;
    const float height = kCell * 9;
    return {std::trunc((s.x - g.x - baseX) / kCell), std::trunc((height - (s.y - g.y - baseY)) / kCell)};
}

// Goes the opposite way to CellOf: cell (4, 4) lies on g itself, and cell (0, 0) lies 256 units to
// its left and 256 above.
platform::Vec3 GameOperation::CellCentre(int cx, int cy, platform::Vec3 g) {
    return {g.x + kCell * (cx - 4), g.y + kCell * (4 - cy), g.z};
}

void GameOperation::OnTouchDown(const platform::TouchGesture& gesture) {
    if (!Live() || !isEnable || isDraging) return;
    GameLogic* logic = Logic();
    if (!logic) return;
    // Worked out again for this drag, since the screen or the board's scale may have changed since
    // the last one.
    UpdateScaledFactor();
    platform::RaycastHit2D hit = platform::Physics2D::Raycast(gesture.position);
    if (!hit) return;
    platform::Node* node = hit.collider->GetNode();
    // A window or dialog drawn over the piece keeps the touch from it.
    if (platform::TouchGestures::Get().UiCoversObject(*node)) return;
    BlockSet* piece = node->GetComponent<BlockSet>();
    if (!piece || !piece->canPlaceToAnywhere()) return;
    bool onOffer = false;
    // Other nodes carry a BlockSet too, the dragged and the highlighted piece among them; only one
    // from the offer area may be picked up.
    for (BlockSet* b : logic->refreshArea->blockSets) onOffer = onOffer || b == piece;
    if (!onOffer) return;
    isDraging = true;
    currentSelectRefreshBlockSet = piece;
    piece->GetNode()->SetActive(false);
    dragingBlockSet->GetNode()->SetActive(true);
    // The copy must come before SyncDragPosition, which reads its height.
    dragingBlockSet->CopyBlockSet(*piece);
    highLightBlockSet->CopyBlockSet(*piece);
    // A new drag judges its first cell afresh.
    gameAreaPointX = gameAreaPointY = INT32_MIN;
    SyncDragPosition(gesture.position);
}

void GameOperation::OnSwipe(const platform::TouchGesture& gesture) {
    if (!Live() || !isEnable || !isDraging) return;
    SyncDragPosition(gesture.position);
}

void GameOperation::SyncDragPosition(platform::Vec2 p) {
    platform::Vec2 s = ScreenPosToScenePos(p);
    // Lifts the piece above the finger by two cells and half its height: 128 + 96 = 224 units for
    // a height of 3. The board cell is judged at this raised point, not at the finger.
    s.y += kCell * 2 + kCell * static_cast<float>(dragingBlockSet->height) * 0.5f;
    dragRoot->SetLocalPosition({s.x, s.y, 0});
    SyncGameHighLight(s);
}

void GameOperation::SyncGameHighLight(platform::Vec2 s) {
    GameLogic* logic = Logic();
    if (!logic) return;
    const platform::Vec3 g = logic->gameArea->LocalPosition();
    const platform::Vec2 c = CellOf(s, g);
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
    // The placement check runs only when the cell changes; moves within one cell reuse
    // isPositionAvailable.
    if (cx != gameAreaPointX || cy != gameAreaPointY) {
        gameAreaPointX = cx;
        gameAreaPointY = cy;
        isPositionAvailable = logic->CheckCanPlaceBlockSet(cx, cy, *dragingBlockSet);
        if (isPositionAvailable) highLightBlockSet->GetNode()->SetLocalPosition(CellCentre(cx, cy, g));
    }
    highLightBlockSet->GetNode()->SetActive(isPositionAvailable);
}

void GameOperation::ReturnPiece() {
    isDraging = false;
    dragingBlockSet->GetNode()->SetActive(false);
    highLightBlockSet->GetNode()->SetActive(false);
    if (currentSelectRefreshBlockSet) currentSelectRefreshBlockSet->GetNode()->SetActive(true);
    currentSelectRefreshBlockSet = nullptr;
    gameAreaPointX = gameAreaPointY = -1;
}

void GameOperation::OnTouchUp(const platform::TouchGesture& gesture) {
    if (!Live() || !isEnable) return;
    if (isDraging) {
        // A touch cut off (the window lost the finger) is no drop.
        if (gesture.cancelled) {
            ReturnPiece();
            return;
        }
        isDraging = false;
        dragingBlockSet->GetNode()->SetActive(false);
        highLightBlockSet->GetNode()->SetActive(false);
        BlockSet* piece = currentSelectRefreshBlockSet;
        GameLogic* logic = Logic();
        // The drop goes to the cell judged last, not to the position in this gesture. A piece that
        // is not placed shows again in its slot.
        const bool placed = logic && logic->PlaceBlockSet(gameAreaPointX, gameAreaPointY, piece);
        if (!placed && piece) piece->GetNode()->SetActive(true);
        currentSelectRefreshBlockSet = nullptr;
        gameAreaPointX = gameAreaPointY = -1;
        return;
    }
    if (isEdit) {
        GameLogic* logic = Logic();
        if (!logic) return;
        UpdateScaledFactor();
        const platform::Vec2 c =
            CellOf(ScreenPosToScenePos(gesture.position), logic->gameArea->LocalPosition());
        const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
        platform::Log::Info(fmt::format("edit place block({0},{1})", cx, cy));
        logic->PlaceBlockEdit(cx, cy);
    }
}

REGISTER_COMPONENT(GameOperation, GameOperation) {}

}  // namespace MiniGame::Block
