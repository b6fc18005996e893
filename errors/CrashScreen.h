#pragma once
#include <cstdint>
#include <string>

#include "foundation/UI.h"

namespace platform {
class Label;
}

// The full-screen crash report: fault codes, a title, two lines of figures and, after 3 seconds (and
// perhaps an ad), the line that asks for a tap. The server's report and BugRush's differ only in their
// texts, the ad and what the tap does after the common part of closing.
class CrashScreen : public UI {
public:
    platform::Label* reportErrorText = nullptr;
    platform::Label* reportTimeText = nullptr;
    platform::Label* recordTimeText = nullptr;
    platform::Label* titleText = nullptr;
    platform::Label* pressContinueText = nullptr;
    // The screen may be dismissed: false until 3 seconds after it was filled.
    bool closeEnable = false;

    // "1 day,1 hour, 1 minute, 1 second": the units present, never plural (t below 0 counts as 0).
    static std::string TimeText(int64_t seconds);

    // What closing any report does to the server's open one; the server sets it (nullptr: nothing).
    static inline void (*closeServerReport)() = nullptr;

    TEMPLATE_FIELDS;

protected:
    // The texts of one report, each already formatted.
    struct Texts {
        std::string title;
        std::string time;
        std::string record;
        std::string pressContinue;
    };
    // Writes new fault codes and the texts, hides the tap line and starts the delay.
    void Fill(const Texts& texts);
    // The end of the delay, before the tap line shows: the report's ad, if any.
    virtual void AfterDelay() {}
    // The common start of a tap: false, doing nothing, before the delay is over or once the screen is
    // going; otherwise closes the server's report and clears the saved crash flag.
    bool BeginClose();

private:
    platform::Routine CloseEnableRoutine();
};
