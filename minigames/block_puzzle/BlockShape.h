#pragma once
#include <array>

#include "minigames/block_puzzle/BlockGameConst.h"

namespace MiniGame::Block {

// A piece's 5 by 5 cells, indexed [x][y] (x the column, y the row from the top).
using BlockShape =
    std::array<std::array<bool, GameConst::BlockSetConfigColRowCount>, GameConst::BlockSetConfigColRowCount>;

// The shape operations every new piece goes through: random mirroring and centring.
namespace BlockShapeOps {
// Upside down: rows y and 4 - y swap.
void SwapDataX(BlockShape& data);
// Left to right: columns x and 4 - x swap.
void SwapDataY(BlockShape& data);
// Applies mirroring outcome 0 (unchanged), 1 (upside down), 2 (left to right) or 3 (both: a half turn).
void ApplyRotation(BlockShape& data, int outcome);
// Shifts the cells so that odd spans are centred on index 2 and even ones keep their extra cell on the low
// side; gives the extents in cells. An empty shape is left alone with extents 0.
void ResetDataToCenter(BlockShape& data, int& width, int& height);
int CountBlocks(const BlockShape& data);
}  // namespace BlockShapeOps

}  // namespace MiniGame::Block
