#pragma once
#include "errors/CrashScreen.h"

namespace MiniGame::BugRush {

// The crash report that ends every BugRush game: the time played and the score; the tap returns to
// the desktop.
class BlueScreenLimitTime : public CrashScreen {
public:
    enum class BlueScreenSource : int { BugRush = 0, BugRushFirstGame = 1, BugRushSecondGame = 2 };

    BlueScreenSource source = BlueScreenSource::BugRush;
    // The game's time limit in seconds; 99999 for the unlimited game.
    int timeLimit = 0;

    // Fills the screen; `serverRunTime` in whole seconds, `score` the solved score.
    void Init(int serverRunTime, int score, BlueScreenSource source, int timeLimit);
    // The continue tap: ignored until closeEnable; then leaves the game for the desktop.
    void Close();

protected:
    // A game of the player's own choosing may end in an ad; a short one only every other time.
    void AfterDelay() override;
};

}  // namespace MiniGame::BugRush
