#pragma once

namespace MiniGame::Block {

// The block puzzle's fixed sizes (not the game's global GameConst).
struct GameConst {
    static constexpr int BlockColCount = 9;              // board cells along x
    static constexpr int BlockRowCount = 9;              // board cells along y
    static constexpr int SubAreaBlockCount = 3;          // cells along each side of a sub-area
    static constexpr int SubAreaColRowCount = 3;         // sub-areas along each side of the board
    static constexpr float BlockGameAreaSize = 64.0f;    // side of one cell in layout units
    static constexpr int BlockSetConfigColRowCount = 5;  // side of a piece matrix
    static constexpr int RefreshBlockSetCount = 3;       // pieces on offer, and placements per round
};

}  // namespace MiniGame::Block
