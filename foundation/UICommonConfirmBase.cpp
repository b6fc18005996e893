#include "foundation/UICommonConfirmBase.h"

#include "platform/resources/ComponentFields.h"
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

template <class V>
void UICommonConfirmBase::Fields(V& v) {
    v("title", title);
    v("message", message);
}

DEFINE_TEMPLATE_FIELDS(UICommonConfirmBase);
