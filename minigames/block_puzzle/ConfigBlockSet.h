#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "minigames/block_puzzle/BlockShape.h"

namespace MiniGame::Block {

// One configured shape: five lines of five cells, line y element x being cell (x, y).
struct ConfigBlockSet {
    std::array<bool, 5> line0{}, line1{}, line2{}, line3{}, line4{};

    // The cells as a piece matrix, [x][y].
    BlockShape ToShape() const;
    static ConfigBlockSet FromShape(const BlockShape& shape);
    // Reads the record; nullopt, with its faults added to `errors`, when a line is missing or malformed or no
    // cell is set.
    static std::optional<ConfigBlockSet> FromJson(const nlohmann::json& j, std::vector<std::string>& errors);
    // The asset at "Config/BlockSet/" + index; nullopt when it is missing or not a shape.
    static std::optional<ConfigBlockSet> Load(int index, std::vector<std::string>& errors);
};

}  // namespace MiniGame::Block
