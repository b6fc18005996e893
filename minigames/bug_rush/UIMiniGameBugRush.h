#pragma once
#include "foundation/UI.h"

namespace platform {
class Button;
}

namespace MiniGame::BugRush {

class MiniGameBugRush;

// The BugRush mode chooser: three timed games, the unlimited game and a close button. During the
// tutorial's BugRushUI step only the 20-second button works, and it starts the second guided game.
class UIMiniGameBugRush : public UI {
public:
    // The game that opened the chooser; it outlives the chooser or closes it first.
    MiniGameBugRush* minigame = nullptr;
    platform::Button* closeBtn = nullptr;
    platform::Button* limitTime20SecBtn = nullptr;
    platform::Button* limitTime45SecBtn = nullptr;
    platform::Button* limitTime2MinBtn = nullptr;
    platform::Button* unlimitTimeBtn = nullptr;

    // Closes the chooser and leaves the mini-game.
    void Close();
    void OnBtnLimitTime20Sec();
    void OnBtnLimitTime45Sec();
    void OnBtnLimitTime2Min();
    void OnBtnUnlimitTime();

    TEMPLATE_FIELDS;

protected:
    // At the tutorial's BugRushUI step: the step's pointer, only the 20-second button, no close button.
    void Start() override;

private:
    // Destroys the chooser; the game it opened, if still there.
    MiniGameBugRush* Leave();
};

}  // namespace MiniGame::BugRush
