#pragma once
#include "foundation/UI.h"

namespace platform {
class Label;
}

// The full-screen crash report of the simulated server: fault codes, the run time and the longest run;
// after a short delay a tap dismisses it, which throws the crashed server away and reboots the machine.
class BlueScreen : public UI {
public:
    enum class BlueScreenSource : int { BugRush = 0, BackgroundRun = 1 };

    platform::Label* reportErrorText = nullptr;
    platform::Label* reportTimeText = nullptr;
    platform::Label* recordTimeText = nullptr;
    platform::Label* titleText = nullptr;
    platform::Label* pressContinueText = nullptr;
    // The screen may be dismissed.
    bool closeEnable = false;
    BlueScreenSource source = BlueScreenSource::BackgroundRun;

    // Called right after the screen is made, with the run time in seconds.
    void Init(int serverRunTime, BlueScreenSource source);
    // The player's tap; ignored until the delay has passed.
    void Close();

    // "1 day,1 hour, 1 minute, 1 second": the units present, never plural (t below 0 counts as 0).
    static std::string TimeText(int64_t seconds);

    void Read(platform::TemplateReader& r) override;
    void Write(platform::TemplateWriter& w) const override;

private:
    platform::Routine CloseEnableRoutine();
};
