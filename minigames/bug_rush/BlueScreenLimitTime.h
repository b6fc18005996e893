#pragma once
#include <string>

#include "foundation/UI.h"

namespace platform {
class Label;
}

namespace MiniGame::BugRush {

// The full-screen crash report that ends every BugRush game: fault codes, the time played and the score;
// after 3 seconds (and perhaps an ad) a tap returns to the desktop.
class BlueScreenLimitTime : public UI {
public:
    enum class BlueScreenSource : int { BugRush = 0, BugRushFirstGame = 1, BugRushSecondGame = 2 };

    platform::Label* reportErrorText = nullptr;
    platform::Label* reportTimeText = nullptr;
    platform::Label* recordTimeText = nullptr;
    platform::Label* titleText = nullptr;
    platform::Label* pressContinueText = nullptr;
    // Close acts; false until 3 seconds after Init.
    bool closeEnable = false;
    BlueScreenSource source = BlueScreenSource::BugRush;
    // The game's time limit in seconds; 99999 for the unlimited game.
    int timeLimit = 0;

    // Fills the screen; `serverRunTime` in whole seconds, `score` the solved score.
    void Init(int serverRunTime, int score, BlueScreenSource source, int timeLimit);
    // The continue tap: ignored until closeEnable; then leaves the game for the desktop.
    void Close();

    void Read(platform::TemplateReader& r) override;
    void Write(platform::TemplateWriter& w) const override;

private:
    platform::Routine CloseEnableRoutine();
};

}  // namespace MiniGame::BugRush
