#include "foundation/UI.h"

#include "foundation/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Template.h"
#include "platform/ui/Button.h"

void UI::SetAllButtonsEnable(bool enable) {
    SetAllButtonsEnable(*GetNode(), enable);
}

void UI::SetAllButtonsEnable(platform::Node& node, bool enable) {
    for (platform::Button* b : node.GetComponentsInChildren<platform::Button>(false))
        b->SetInteractable(enable);
}

void UI::Close() {
    platform::Audio::Play("window_close");
    GetNode()->Destroy();
}

void UI::OnDestroy() {
    UIManager::Instance().NotifyUIDestroy(this);
}

// A screen freed without ever having been active gets no destruction callback; it is forgotten here too.
UI::~UI() {
    if (UIManager::HasInstance()) UIManager::Instance().NotifyUIDestroy(this);
}

// Screens with no behaviour of their own (most tutorial notes) carry the plain base.
REGISTER_COMPONENT(UI, UI) {}
