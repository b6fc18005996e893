#pragma once
#include "errors/ErrorControl_RetryBase.h"

namespace platform {
class Label;
}

// A drive that is not ready: a CD-ROM drive (E:, F:, G:) or a floppy drive (A:, B:).
class ErrorControl_Drive : public ErrorControl_RetryBase {
public:
    const char* Chime() const override { return "error_drive"; }
    platform::Label* messageText = nullptr;
    platform::Label* titleText = nullptr;

    TEMPLATE_FIELDS;

protected:
    // The drive is drawn on the window's first frame.
    void Start() override;
};
