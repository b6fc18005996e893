#include "hardware/HardwareGetHint.h"

#include "foundation/UIManager.h"
#include "platform/resources/Template.h"

void HardwareGetHint::Start() {
    StartRoutine(Run());
}

platform::Routine HardwareGetHint::Run() {
    co_await platform::WaitSeconds(SecondsShown);
    Close();
}

void HardwareGetHint::Close() {
    // The button and the timer may both come in the same frame: one hand-over window only.
    if (closed) return;
    closed = true;
    UI::Close();
    UIManager::Instance().ShowUIDeskPanel("HardwareGetFirst");
}

REGISTER_COMPONENT(HardwareGetHint, HardwareGetHint) {
    type.Handler("Close", &HardwareGetHint::Close);
}
