#pragma once
#include <cstdint>
#include <string_view>

namespace MiniGame::BugRush {

// The five ways a BugRush game runs (nested in MiniGameBugRush as MiniGameBugRush::EGameMode).
enum class EGameMode : std::int32_t {
    First = 0,        // the tutorial's first game, 10 seconds
    Second = 1,       // the tutorial's second game, 15 seconds
    Menu = 2,         // the mode chooser; no game yet
    LimitTime = 3,    // a timed game of a chosen length
    UnlimitTime = 4,  // no time limit, rising speed
};

// The mode's name, which is also the name of its configuration asset ("First", ...).
std::string_view GameModeName(EGameMode mode);

}  // namespace MiniGame::BugRush
