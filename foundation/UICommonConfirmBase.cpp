#include "foundation/UICommonConfirmBase.h"

#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

void UICommonConfirmBase::Fill(const std::string& titleText, const std::string& messageText,
                               std::function<void()> confirm, std::function<void()> cancle) {
    if (title) title->SetText(titleText);
    if (message) message->SetText(messageText);
    confirmAction = std::move(confirm);
    cancleAction = std::move(cancle);
}

void UICommonConfirmBase::Answer(const std::function<void()>& action) {
    // The node goes at the end of the frame: until then a second press must not answer again.
    if (answered_) return;
    answered_ = true;
    // A copy: the action may close or replace this dialog.
    if (auto run = action) run();
    Close();
}

void UICommonConfirmBase::Read(platform::TemplateReader& r) {
    r.Ref("title", title);
    r.Ref("message", message);
}

void UICommonConfirmBase::Write(platform::TemplateWriter& w) const {
    w.Ref("title", title);
    w.Ref("message", message);
}
