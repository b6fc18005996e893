#pragma once
#include <string>
#include <vector>

#include "foundation/UI.h"
#include "platform/ui/Label.h"

// The text console of the simulated machine: prints lines one by one at a steady pace.
class Dos : public UI {
public:
    platform::Label* text = nullptr;

    // A routine for the caller to run: puts the window in place, then prints each line secPerLine seconds
    // after the one before (n lines take (n + 1) * secPerLine seconds) and closes the window at the end if
    // closeOnFinish.
    platform::Routine Show(std::vector<std::string> strList, float secPerLine, bool closeOnFinish);

    TEMPLATE_FIELDS;
};
