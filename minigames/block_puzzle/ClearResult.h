#pragma once
#include <cstdint>
#include <vector>

#include "minigames/block_puzzle/Vector2Int.h"

namespace MiniGame::Block {

// The outcome of one clear check.
struct ClearResult {
    std::int32_t rowClearBlockCount = 0;   // cells of full vertical lines (same x)
    std::int32_t rowClearCount = 0;        // full vertical lines
    std::int32_t colClearBlockCount = 0;   // cells of full horizontal lines (same y)
    std::int32_t colClearCount = 0;        // full horizontal lines
    std::int32_t areaClearBlockCount = 0;  // cells of full sub-areas
    std::int32_t areaClearCount = 0;       // full sub-areas
    std::int32_t comboClearCount = 0;      // combo length after the placement; set by the placement
    // Every cleared cell, once for each full line or sub-area that holds it.
    std::vector<Vector2Int> clearPoints;

    bool ClearedAnything() const { return rowClearCount > 0 || colClearCount > 0 || areaClearCount > 0; }
};

}  // namespace MiniGame::Block
