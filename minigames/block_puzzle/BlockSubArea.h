#pragma once
#include <array>

#include "minigames/block_puzzle/Grid.h"

namespace MiniGame::Block {

// One 3 by 3 sub-area of the board; its nine children are the cell anchors in row order, x fastest.
class BlockSubArea : public platform::Component {
public:
    // [i][j], i along x, j along y.
    std::array<std::array<Grid*, 3>, 3> grids{};

    // Takes the anchors from the children; a child without a Grid leaves its entry empty.
    void Init();
};

}  // namespace MiniGame::Block
