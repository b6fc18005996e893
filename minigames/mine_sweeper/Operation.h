#pragma once
#include <cstdint>

namespace MiniGame::MineSweeper {

// What a touch on the grid does.
enum class Operation : std::int32_t { PlaceFlag = 0, MineSweep = 1 };

}  // namespace MiniGame::MineSweeper
