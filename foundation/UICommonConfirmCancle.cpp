/*
 * Registers the two-button dialog, whose two handlers share one Answer, so the first press wins.
 */
#include "foundation/UICommonConfirmCancle.h"

#include "platform/resources/Template.h"

REGISTER_COMPONENT(UICommonConfirmCancle, UICommonConfirmCancle) {
    type.Handler("OnConfirm", &UICommonConfirmCancle::OnConfirm);
    type.Handler("OnCancle", &UICommonConfirmCancle::OnCancle);
}
