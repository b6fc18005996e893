#pragma once
#include <functional>
#include <string>

#include "foundation/UI.h"

namespace platform {
class Label;
}

// A question with one button: the confirm action runs, then the dialog closes.
class UICommonConfirm : public UI {
public:
    platform::Label* title = nullptr;
    platform::Label* message = nullptr;
    std::function<void()> confirmAction;
    // Stored for symmetry with the two-button dialog; never run.
    std::function<void()> cancleAction;

    // Opens the dialog over everything else on the canvas; nullptr when its template is missing.
    static UICommonConfirm* Show(const std::string& title, const std::string& message,
                                 std::function<void()> confirmAction,
                                 std::function<void()> cancleAction = nullptr);
    // Runs the confirm action if there is one, then closes the dialog; a second press does nothing.
    void OnConfirm();

    void Read(platform::TemplateReader& r) override;

private:
    bool answered_ = false;
};
