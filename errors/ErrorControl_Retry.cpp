#include "errors/ErrorControl_Retry.h"

#include "errors/RandUtil.h"
#include "errors/ServerText.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

void ErrorControl_Retry::Read(platform::TemplateReader& r) {
    r.Ref("messageText", messageText);
}

void ErrorControl_Retry::Write(platform::TemplateWriter& w) const {
    w.Ref("messageText", messageText);
}

void ErrorControl_Retry::Start() {
    std::string address = RandUtil::HexInt32LowerCase(true);
    std::string code = RandUtil::HexInt32LowerCase(false);
    if (messageText) messageText->SetText(ServerText::Format("ErrorRetryMessage", {address, code}));
}

REGISTER_COMPONENT(ErrorControl_Retry, ErrorControl_Retry) {}
