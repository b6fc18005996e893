#pragma once
#include "errors/ErrorControl.h"

namespace platform {
class Label;
}

// A memory access violation at two random addresses: the memory could not be read or written.
class ErrorControl_Memory : public ErrorControl {
public:
    const char* Chime() const override { return "error_memory"; }
    platform::Label* messageText = nullptr;

    // Both close the window.
    void OnConfirmBtn();
    void OnCancleBtn();

    TEMPLATE_FIELDS;

protected:
    // The addresses are drawn on the window's first frame.
    void Start() override;
};
