#pragma once
#include "errors/ErrorControl_RetryBase.h"

namespace platform {
class Label;
}

// A server request that timed out, with a retry prompt.
class ErrorControl_Retry : public ErrorControl_RetryBase {
public:
    const char* Chime() const override { return "error_retry"; }
    platform::Label* messageText = nullptr;

    TEMPLATE_FIELDS;

protected:
    // The codes are drawn on the window's first frame.
    void Start() override;
};
