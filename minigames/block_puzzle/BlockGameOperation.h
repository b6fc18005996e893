#pragma once
#include <cstdint>

#include "minigames/block_puzzle/BlockSet.h"
#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/input/TouchGesture.h"

namespace MiniGame::Block {

class GameLogic;

// Turns touches into the drag of a piece from the offer area onto the board.
class GameOperation : public platform::Component {
public:
    static inline GameOperation* Instance = nullptr;

    BlockSet* highLightBlockSet = nullptr;  // designer-set: shown where the dragged piece would land
    BlockSet* dragingBlockSet = nullptr;    // designer-set: the copy that follows the finger
    platform::Node* dragRoot = nullptr;     // designer-set: carries the dragged piece
    bool isEdit = false;                    // designer-set: taps toggle single cells instead
    bool isEnable = true;
    bool isDraging = false;
    bool isPositionAvailable = false;
    BlockSet* currentSelectRefreshBlockSet = nullptr;
    std::int32_t gameAreaPointX = 0;
    std::int32_t gameAreaPointY = 0;
    // Play-scene units per screen pixel.
    float scaledFactor = 1;

    void OnTouchDown(const platform::TouchGesture& gesture);
    void OnSwipe(const platform::TouchGesture& gesture);
    void OnTouchUp(const platform::TouchGesture& gesture);

    // A screen point (pixels, origin bottom-left) relative to the screen centre, in play-scene units.
    platform::Vec2 ScreenPosToStandardPos(platform::Vec2 p) const;
    // The same relative to the play scene's origin, which moves with its window.
    platform::Vec2 ScreenPosToScenePos(platform::Vec2 p) const;
    // The board cell under a play-scene point, truncated toward zero as the board's rule says; the
    // point is taken relative to the board node at `g`.
    static platform::Vec2 CellOf(platform::Vec2 s, platform::Vec3 g);
    // Where a cell's centre lies in the play scene, for a board node at `g`.
    static platform::Vec3 CellCentre(int cx, int cy, platform::Vec3 g);
    void SyncDragPosition(platform::Vec2 p);
    void SyncGameHighLight(platform::Vec2 s);
    // Works out scaledFactor for the current screen and window.
    void UpdateScaledFactor();

    TEMPLATE_FIELDS;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    GameLogic* Logic() const;
    // Ends a drag without placing: the piece goes back to its slot.
    void ReturnPiece();
    bool Live() const;
    platform::Subscription down_, swipe_, up_;
};

}  // namespace MiniGame::Block
