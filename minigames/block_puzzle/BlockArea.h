#pragma once
#include <array>
#include <memory>
#include <vector>

#include "minigames/block_puzzle/BlockSubArea.h"
#include "minigames/block_puzzle/ClearResult.h"
#include "minigames/block_puzzle/GameUtil.h"
#include "platform/core/Ref.h"

namespace platform {
struct Template;
}

namespace MiniGame::Block {

struct FTUEGameAreaData;

// The board: which cells are occupied, their anchors and the pictures of the placed blocks.
// Invariant: blockPlaced[x][y] exactly when blocks[x][y] holds a live picture (once the picture exists).
class BlockArea : public platform::Component {
public:
    std::array<BlockSubArea*, 9> blockSubAreas{};  // designer-set, numbered left to right, then down
    BoardCells blockPlaced{};
    std::array<std::array<Grid*, 9>, 9> grids{};
    std::array<std::array<platform::Ref<Block>, 9>, 9> blocks{};

    // Occupies the cell and makes its picture; the caller places only on empty cells.
    void PlaceBlock(int x, int y);
    void PlaceBlock(Vector2Int p) { PlaceBlock(p.x, p.y); }
    void RemoveBlock(int x, int y);
    void RemoveBlock(Vector2Int p) { RemoveBlock(p.x, p.y); }
    void Reset();
    // Empties every full sub-area and line (judged on the board as it was) and says what was cleared.
    ClearResult CheckBlockClear();
    // Lays out a tutorial board.
    void SetAreaFTUE(const FTUEGameAreaData& area);
    int PlacedCount() const;

    TEMPLATE_FIELDS;

protected:
    void Awake() override;

private:
    std::shared_ptr<const platform::Template> blockTemplate_;
    std::shared_ptr<const platform::Template> flashTemplate_;
};

}  // namespace MiniGame::Block
