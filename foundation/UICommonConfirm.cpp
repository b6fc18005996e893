/*
 * Registers the one-button dialog with just its confirm handler.
 */
#include "foundation/UICommonConfirm.h"

#include "platform/resources/Template.h"

REGISTER_COMPONENT(UICommonConfirm, UICommonConfirm) {
    type.Handler("OnConfirm", &UICommonConfirm::OnConfirm);
}
