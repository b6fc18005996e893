#pragma once

namespace MiniGame::Mirrapix {

// The spot-the-difference game's fixed numbers.
struct GameConst {
    static constexpr int MaxLevel = 5;  // the number of levels
};

}  // namespace MiniGame::Mirrapix
