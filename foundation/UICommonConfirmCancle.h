#pragma once
#include <functional>
#include <string>

#include "foundation/UI.h"

namespace platform {
class Label;
}

// A question with confirm and cancel buttons: the chosen action runs, then the dialog closes.
class UICommonConfirmCancle : public UI {
public:
    platform::Label* title = nullptr;
    platform::Label* message = nullptr;
    std::function<void()> confirmAction;
    std::function<void()> cancleAction;

    // Opens the dialog over everything else on the canvas and returns it, so the caller may close it itself;
    // nullptr when its template is missing.
    static UICommonConfirmCancle* Show(const std::string& title, const std::string& message,
                                       std::function<void()> confirmAction,
                                       std::function<void()> cancleAction);
    // Each runs its action if there is one, then closes the dialog; only the first answer counts.
    void OnConfirm();
    void OnCancle();

    void Read(platform::TemplateReader& r) override;

private:
    void Answer(const std::function<void()>& action);
    bool answered_ = false;
};
