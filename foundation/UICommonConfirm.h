#pragma once
#include "foundation/UICommonConfirmBase.h"

// A question with one button: the confirm action runs, then the dialog closes. Its cancel action is
// stored for symmetry with the two-button dialog and never run.
class UICommonConfirm : public UICommonConfirmBase {
public:
    // Opens the dialog over everything else on the canvas; nullptr when its template is missing.
    static UICommonConfirm* Show(const std::string& title, const std::string& message,
                                 std::function<void()> confirmAction,
                                 std::function<void()> cancleAction = nullptr) {
        return Open<UICommonConfirm>(title, message, std::move(confirmAction), std::move(cancleAction));
    }
};
