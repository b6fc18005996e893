#pragma once
#include <string>

#include "errors/ErrorControl.h"

namespace platform {
class Label;
}

// A system message: one line drawn from the text asset "Localization/" + file + "_" + the language.
class ErrorControl_Message : public ErrorControl {
public:
    platform::Label* messageText = nullptr;
    // Designer-set base name of the text asset.
    std::string file;

    TEMPLATE_FIELDS;

protected:
    // The line is drawn on the window's first frame.
    void Start() override;
};
