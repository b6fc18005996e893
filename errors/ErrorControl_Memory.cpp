/*
 * Fills an access violation message on the window's first frame with two random addresses and the
 * failed operation, and closes the window on either button.
 */
#include "errors/ErrorControl_Memory.h"

#include "desk/GameContext.h"
#include "errors/RandUtil.h"
#include "errors/ServerText.h"
#include "platform/core/Random.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

template <class V>
void ErrorControl_Memory::Fields(V& v) {
    v("messageText", messageText);
}

DEFINE_TEMPLATE_FIELDS(ErrorControl_Memory);

void ErrorControl_Memory::Start() {
    const bool written = GameContext::Rng().Range(0, 2) == 1;
    // Both addresses are drawn whether or not a label is bound, so the shared generator advances
    // by the same number of draws.
    std::string from = RandUtil::HexInt32LowerCase(true);
    std::string at = RandUtil::HexInt32LowerCase(true);
    if (messageText)
        messageText->SetText(
            ServerText::Format("ErrorMemoryMessage", {from, at, written ? "written" : "read"}));
}

void ErrorControl_Memory::OnConfirmBtn() {
    Close();
}

void ErrorControl_Memory::OnCancleBtn() {
    Close();
}

REGISTER_COMPONENT(ErrorControl_Memory, ErrorControl_Memory) {
    type.Handler("OnConfirmBtn", &ErrorControl_Memory::OnConfirmBtn)
        .Handler("OnCancleBtn", &ErrorControl_Memory::OnCancleBtn);
}
