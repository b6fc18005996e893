/*
 * Fills a timeout message with two random 8-digit hexadecimal numbers on the window's first frame;
 * the buttons' behaviour comes from the base class.
 */
#include "errors/ErrorControl_Retry.h"

#include "errors/RandUtil.h"
#include "errors/ServerText.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

template <class V>
void ErrorControl_Retry::Fields(V& v) {
    v("messageText", messageText);
}

DEFINE_TEMPLATE_FIELDS(ErrorControl_Retry);

void ErrorControl_Retry::Start() {
    std::string address = RandUtil::HexInt32LowerCase(true);
    // Only the address carries the 0x prefix; the code is the bare digits.
    std::string code = RandUtil::HexInt32LowerCase(false);
    if (messageText) messageText->SetText(ServerText::Format("ErrorRetryMessage", {address, code}));
}

REGISTER_COMPONENT(ErrorControl_Retry, ErrorControl_Retry) {}
