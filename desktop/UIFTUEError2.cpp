/*
 * Sets off the "start" trigger at start if the node has an Animation component.
 */
#include "desktop/UIFTUEError2.h"

#include "platform/resources/Template.h"
#include "platform/ui/Animation.h"

void UIFTUEError2::Start() {
    if (auto* animation = GetComponent<platform::Animation>()) animation->SetTrigger("start");
}

REGISTER_COMPONENT(UIFTUEError2, UIFTUEError2) {}
