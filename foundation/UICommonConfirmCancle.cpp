#include "foundation/UICommonConfirmCancle.h"

#include "foundation/UIManager.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

UICommonConfirmCancle* UICommonConfirmCancle::Show(const std::string& titleText,
                                                   const std::string& messageText,
                                                   std::function<void()> confirm,
                                                   std::function<void()> cancle) {
    auto* ui = UIManager::Instance().ShowUI<UICommonConfirmCancle>();
    if (!ui) return nullptr;
    if (ui->title) ui->title->SetText(titleText);
    if (ui->message) ui->message->SetText(messageText);
    ui->confirmAction = std::move(confirm);
    ui->cancleAction = std::move(cancle);
    return ui;
}

void UICommonConfirmCancle::OnConfirm() {
    Answer(confirmAction);
}
void UICommonConfirmCancle::OnCancle() {
    Answer(cancleAction);
}

void UICommonConfirmCancle::Answer(const std::function<void()>& action) {
    // The node goes at the end of the frame: until then a second press must not answer again.
    if (answered_) return;
    answered_ = true;
    if (auto run = action) run();
    Close();
}

void UICommonConfirmCancle::Read(platform::TemplateReader& r) {
    r.Ref("title", title);
    r.Ref("message", message);
}

REGISTER_COMPONENT(UICommonConfirmCancle, UICommonConfirmCancle) {
    type.Handler("OnConfirm", &UICommonConfirmCancle::OnConfirm);
    type.Handler("OnCancle", &UICommonConfirmCancle::OnCancle);
}
