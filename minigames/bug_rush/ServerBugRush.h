#pragma once
#include <string>
#include <vector>

#include "foundation/UI.h"
#include "minigames/bug_rush/EGameMode.h"
#include "platform/core/Math.h"

namespace platform {
class Label;
class LineChart;
class RingChart;
}  // namespace platform

namespace MiniGame::BugRush {

class BugRushErrorManager;

// The small server window of a BugRush game: it plays the boot log, then shows the game's clock, the
// stability ring, the line of the solved score and, in a timed game, the count-down. The playing mode
// drives it; it decides nothing about errors.
class ServerBugRush : public UI {
public:
    platform::Label* consoleText = nullptr;
    platform::Label* timeText = nullptr;
    // The game's run clock in scaled seconds: 0 at the start of the boot, counting while started.
    double startedTime = 0;
    bool isServerStart = false;
    platform::Label* title = nullptr;
    platform::Label* countDownText = nullptr;
    platform::RingChart* chartStability = nullptr;
    platform::LineChart* chartScore = nullptr;
    // The mode's manager, set right after the window opens; the mode destroys the window before it.
    BugRushErrorManager* errorManager = nullptr;
    // Seconds between two points of the score line.
    int scoreUpdateInterval = 1;
    std::vector<std::string> serverLogLines;
    // Scaled seconds since the clock text was last written.
    double refreshTime = 0;
    int timeScale = 1;

    // Boots the window: prints the log at 0.3 seconds a line, then starts the clock (and shows the
    // count-down at `limitSec` in a timed game), and half a second later shows the charts. Start it on the
    // window (StartRoutine) and wait for its handle.
    platform::Routine StartServer(EGameMode gameMode, int limitSec);
    // The clock's speed factor, shown in the title above 1.
    void SetTimeScale(int timeScale);
    // The clock stops, the window hides and its score line with it.
    void Stop();
    // "mm:ss" of whole seconds; minutes are not wrapped.
    void UpdateCountDown(int limitTime);
    // The ring shows 100 - errorScore (0 to 100): green from 80, yellow from 40, red below.
    void UpdateStability(int errorScore);
    // Moves the window in front of its siblings once the tutorial is over.
    void OnBringToFrontBtn();

    // The stability shown for an open score, and its colour.
    static int StabilityFor(int errorScore);
    static platform::Color StabilityColor(int stability);
    // "hh:mm:ss" of the whole seconds of a clock; hours are not wrapped at 24.
    static std::string ClockText(double seconds);
    // "mm:ss" of whole seconds.
    static std::string CountDownText(int limitTime);

    TEMPLATE_FIELDS;

protected:
    void Start() override;

private:
    platform::Routine UpdateScoreRoutine();
    // The run clock, counting scaled game time from the frame after the start.
    platform::Routine ClockRoutine();
};

}  // namespace MiniGame::BugRush
