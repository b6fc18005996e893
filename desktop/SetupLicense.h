#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UI.h"

// The simulated operating system's setup wizard on the very first start: a licence page, then an installing
// page whose progress bar fills block by block while the console prints the setup log.
class SetupLicense : public UI {
public:
    platform::Node* licensePanel = nullptr;
    platform::Node* setupingPanel = nullptr;
    // Its children are the blocks of the progress bar.
    platform::Node* progress = nullptr;

    static constexpr float SecondsPerBlock = 0.15f;
    static constexpr float SecondsPerConsoleLine = 0.2f;
    // The console opens as this block (the eighth) shows.
    static constexpr int ConsoleBlock = 7;
    static constexpr const char* ConsoleText = "Localization/SetupDos";

    // Opens the wizard on the desk panel and locks the desktop's icons while setup is due; nullptr otherwise.
    static SetupLicense* CheckSetup();
    // The console's lines: the text split at every line feed, empty lines kept; none when it is missing.
    static std::vector<std::string> SplitLines(std::string_view text);

    // The licence page's Next: the installing page, and the progress runs.
    void OnSetupNext();

    TEMPLATE_FIELDS;

protected:
    void Start() override;

private:
    platform::Routine Progress();
    bool installing = false;
};
