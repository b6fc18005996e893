#pragma once
#include <functional>
#include <string>

#include "foundation/UI.h"
#include "foundation/UIManager.h"

namespace platform {
class Label;
}

// What the two confirmation dialogs share: the title and message labels, the two callbacks, and an answer
// that runs its callback once and closes the dialog.
class UICommonConfirmBase : public UI {
public:
    platform::Label* title = nullptr;
    platform::Label* message = nullptr;
    std::function<void()> confirmAction;
    std::function<void()> cancleAction;

    // Runs the confirm action if there is one, then closes the dialog; only the first answer counts.
    void OnConfirm() { Answer(confirmAction); }

    TEMPLATE_FIELDS;

protected:
    // Opens dialog T over everything else on the canvas with its texts and callbacks; nullptr when its
    // template is missing.
    template <class T>
    static T* Open(const std::string& titleText, const std::string& messageText,
                   std::function<void()> confirm, std::function<void()> cancle) {
        T* ui = UIManager::Instance().ShowUI<T>();
        if (ui) ui->Fill(titleText, messageText, std::move(confirm), std::move(cancle));
        return ui;
    }
    void Answer(const std::function<void()>& action);

private:
    void Fill(const std::string& titleText, const std::string& messageText, std::function<void()> confirm,
              std::function<void()> cancle);
    bool answered_ = false;
};
