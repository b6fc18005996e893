#pragma once
#include <cstdint>

// Which mini-game is open.
enum class EMiniGame : std::int32_t {
    None = 0,
    BlockPuzzle = 1,
    MineSweeper = 2,
    BugRush = 3,
    FreeCell = 4,
    Mirrapix = 5
};
