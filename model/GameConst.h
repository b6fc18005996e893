#pragma once
#include <array>

// Fixed tuning of the game shell.
struct GameConst {
    // Processor ids offered at the first hardware choice.
    static constexpr std::array<int, 3> FirstChooseCPU{0, 1, 2};
    // Processor ids on sale in the hardware shop.
    static constexpr std::array<int, 3> CPUOnSel{10, 11, 12};
    // Seconds of the first and of the second guided fault-clicking game.
    static constexpr int FirstBugRushTime = 10;
    static constexpr int SecondBugRushTime = 15;
};
