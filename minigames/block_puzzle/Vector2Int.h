#pragma once
#include <cstdint>

namespace MiniGame::Block {

// A cell coordinate: x is the column, y the row (0 at the top).
struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(std::int32_t x, std::int32_t y) : x(x), y(y) {}
    friend constexpr bool operator==(Vector2Int, Vector2Int) = default;
};

}  // namespace MiniGame::Block
