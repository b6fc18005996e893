#pragma once
#include <cstdint>

namespace MiniGame::Block {

// Record tiers, from the shortest period to all time.
enum class ERecordType : std::int32_t {
    None = 0,
    Day = 1,
    Week = 2,
    Month = 3,
    Year = 4,
    History = 5,
    Max = 6
};

}  // namespace MiniGame::Block
