/*
 * Maps each game mode to its fixed name.
 */
#include "minigames/bug_rush/EGameMode.h"

namespace MiniGame::BugRush {

std::string_view GameModeName(EGameMode mode) {
    switch (mode) {
        case EGameMode::First:
            return "First";
        case EGameMode::Second:
            return "Second";
        case EGameMode::Menu:
            return "Menu";
        case EGameMode::LimitTime:
            return "LimitTime";
        case EGameMode::UnlimitTime:
            return "UnlimitTime";
    }
    // Reached only by a value outside the enum, such as a cast 7, which is treated as the
    // unlimited game.
    return "UnlimitTime";
}

}  // namespace MiniGame::BugRush
