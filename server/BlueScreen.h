#pragma once
#include <functional>

#include "errors/CrashScreen.h"

// The crash report of the simulated server: the run time and the longest run; the tap throws the
// crashed server away and reboots the machine.
class BlueScreen : public CrashScreen {
public:
    enum class BlueScreenSource : int { BugRush = 0, BackgroundRun = 1 };

    BlueScreenSource source = BlueScreenSource::BackgroundRun;
    // Switches the crashed server off; set by the run logic that shows the screen.
    std::function<void()> stopServer;

    // Called right after the screen is made, with the run time in seconds.
    void Init(int serverRunTime, BlueScreenSource source);
    // The player's tap; ignored until the delay has passed.
    void Close();

protected:
    void AfterDelay() override;
};
