#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Label;
}

// The console that prints the boot log while the server starts.
class ServerBackgroundRun_ConsolePanel : public platform::Component {
public:
    platform::Label* consoleText = nullptr;
    std::vector<std::string> serverLogLines;

    // Loads "Localization/ServerLog_" + the language, then prints one line every 0.5 seconds; it ends after
    // the wait that follows the last line. Run by the window's start sequence.
    platform::Routine StartServerTextRoutine();

    TEMPLATE_FIELDS;
};
