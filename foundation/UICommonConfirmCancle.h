#pragma once
#include "foundation/UICommonConfirmBase.h"

// A question with confirm and cancel buttons: the chosen action runs, then the dialog closes.
class UICommonConfirmCancle : public UICommonConfirmBase {
public:
    // Opens the dialog over everything else on the canvas and returns it, so the caller may close it itself;
    // nullptr when its template is missing.
    static UICommonConfirmCancle* Show(const std::string& title, const std::string& message,
                                       std::function<void()> confirmAction,
                                       std::function<void()> cancleAction) {
        return Open<UICommonConfirmCancle>(title, message, std::move(confirmAction), std::move(cancleAction));
    }
    // Runs the cancel action if there is one, then closes the dialog; only the first answer counts.
    void OnCancle() { Answer(cancleAction); }
};
