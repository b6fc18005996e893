#pragma once
#include <cstdint>

namespace MiniGame::FreeCell {

// Where a card lies.
enum class GamePosition : std::int32_t { Table = 0, Goal = 1, FreeCell = 2 };

}  // namespace MiniGame::FreeCell
