#pragma once
#include <cstdint>

namespace MiniGame::MineSweeper {

// A cell's place on the grid: column x, row y (rows count upwards, like the tile map's) and 0.
struct CellPosition {
    std::int32_t x = 0, y = 0, z = 0;
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// One square of the grid, copied by value. A cell outside the grid is the all-zero record (type Invalid).
struct Cell {
    enum class Type : std::int32_t { Invalid = 0, Empty = 1, Mine = 2, Number = 3 };

    CellPosition position;
    Type type = Type::Invalid;
    // For a cell that is not a mine: how many of its eight neighbours hold mines; 0 for mines.
    std::int32_t number = 0;
    bool revealed = false;
    bool flagged = false;
    bool exploded = false;

    friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace MiniGame::MineSweeper
