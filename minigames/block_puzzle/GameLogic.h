#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "minigames/block_puzzle/BlockArea.h"
#include "minigames/block_puzzle/GameScore.h"
#include "minigames/block_puzzle/RefreshArea.h"
#include "platform/core/Ref.h"

namespace MiniGame::Block {

class UIMiniGameBlockPuzzle;

// The rules of one play scene: rounds of three pieces, placement, clears, score and the lost game.
class GameLogic : public platform::Component {
public:
    platform::Node* gameArea = nullptr;  // the board node; its local position is the board origin
    BlockArea* blockArea = nullptr;
    RefreshArea* refreshArea = nullptr;
    GameScore* gameScore = nullptr;
    std::int32_t round = -1;
    std::int32_t roundOpearation = 0;
    std::int32_t comboClearCount = 0;
    platform::Ref<UIMiniGameBlockPuzzle> ui;

    void GameStart(UIMiniGameBlockPuzzle* window);
    void GameStartFTUE(UIMiniGameBlockPuzzle* window);
    void Reset();
    void NextRound();
    bool CheckCanPlaceBlockSet(int x, int y, const BlockSet& piece) const;
    // The drop of an offer slot's piece with its centre on (x, y); true when it was placed.
    bool PlaceBlockSet(int x, int y, BlockSet* piece);
    // Gives each shown piece that fits nowhere a shape that fits. Each shape with weight in this round is
    // tried in each mirroring at most once (in an order drawn by weight); a piece that none fits stays dark.
    void RefreshBlockSetNoWhereToPlace();
    // The layout editing mode: toggles one cell, nothing else.
    void PlaceBlockEdit(int x, int y);

    bool CanPlaceBlockSetToAnyWhere(const BlockSet& piece) const;
    std::optional<std::vector<Vector2Int>> GetPlacePoints(int x, int y, const BlockSet& piece) const;
    bool DoPlaceBlockSet(int x, int y, BlockSet* piece);
    // Marks every shown piece; true when every one fits somewhere.
    bool CheckBlockSetsCanPlaceAnyWhere();
    bool CheckGameFail() const;

    TEMPLATE_FIELDS;

private:
    bool PlaceFTUE(int x, int y, const BlockSet& piece);
    // Tries the weighted shapes for one piece as RefreshBlockSetNoWhereToPlace says; true when one fits.
    bool RedrawToFit(BlockSet& piece);
    void SetADRefreshVisible(bool visible);
};

}  // namespace MiniGame::Block
