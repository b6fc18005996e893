#include "foundation/UICommonConfirm.h"

#include "foundation/UIManager.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

UICommonConfirm* UICommonConfirm::Show(const std::string& titleText, const std::string& messageText,
                                       std::function<void()> confirm, std::function<void()> cancle) {
    auto* ui = UIManager::Instance().ShowUI<UICommonConfirm>();
    if (!ui) return nullptr;
    if (ui->title) ui->title->SetText(titleText);
    if (ui->message) ui->message->SetText(messageText);
    ui->confirmAction = std::move(confirm);
    ui->cancleAction = std::move(cancle);
    return ui;
}

void UICommonConfirm::OnConfirm() {
    // The node goes at the end of the frame: a second press before then must not run the action again.
    if (answered_) return;
    answered_ = true;
    if (auto action = confirmAction) action();
    Close();
}

void UICommonConfirm::Read(platform::TemplateReader& r) {
    r.Ref("title", title);
    r.Ref("message", message);
}

REGISTER_COMPONENT(UICommonConfirm, UICommonConfirm) {
    type.Handler("OnConfirm", &UICommonConfirm::OnConfirm);
}
