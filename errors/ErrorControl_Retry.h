#pragma once
#include "errors/ErrorControl_RetryBase.h"

namespace platform {
class Label;
}

// A server request that timed out, with a retry prompt.
class ErrorControl_Retry : public ErrorControl_RetryBase {
public:
    platform::Label* messageText = nullptr;

    void Read(platform::TemplateReader& r) override;
    void Write(platform::TemplateWriter& w) const override;

protected:
    // The codes are drawn on the window's first frame.
    void Start() override;
};
