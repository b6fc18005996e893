#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "minigames/block_puzzle/BlockShape.h"

namespace MiniGame::Block {

// A tutorial board: line y, element x is cell (x, y); true is occupied.
struct FTUEGameAreaData {
    struct GameAreaLine {
        std::array<bool, 9> data{};
    };
    std::array<GameAreaLine, 9> line{};
    bool Cell(int x, int y) const { return line[y].data[x]; }
};

// A tutorial piece, used exactly as laid out around the centre cell (2, 2).
struct FTUEBlockSetData {
    struct BlockSetLine {
        std::array<bool, 5> data{};
    };
    std::array<BlockSetLine, 5> line{};
    BlockShape ToShape() const;
};

// The board cell the piece's centre must be dropped on.
struct FTUEPositionData {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct FTUECommonStepData {
    FTUEGameAreaData initGameArea;
    FTUEPositionData placePosition;
    FTUEBlockSetData blockSet;
    std::string hint;
};

// The block puzzle tutorial's script.
struct FTUECommonData {
    std::vector<FTUECommonStepData> steps;

    // Reads the script; a malformed step adds its faults to `errors` and the script is refused.
    static std::optional<FTUECommonData> FromJson(const nlohmann::json& j, std::vector<std::string>& errors);
    // The asset "Config/FTUE/Common".
    static std::optional<FTUECommonData> Load(std::vector<std::string>& errors);
};

}  // namespace MiniGame::Block
