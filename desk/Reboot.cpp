#include "desk/Reboot.h"

#include "desk/DeskView.h"
#include "foundation/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/resources/Template.h"

Reboot* Reboot::ShowWithFinishCB(std::function<void()> finishCB) {
    Reboot* reboot = UIManager::Instance().ShowUIDeskPanel<Reboot>();
    if (reboot) reboot->finishCB = std::move(finishCB);
    return reboot;
}

void Reboot::Start() {
    platform::Audio::Play("reboot_beep");
    StartRoutine(Run());
}

platform::Routine Reboot::Run() {
    co_await platform::WaitSeconds(3);
    Close();
    // Copied first: the callback may open another reboot.
    if (auto done = finishCB) done();
    if (DeskView* desk = DeskView::Current()) desk->CheckStartServerHint();
}

REGISTER_COMPONENT(Reboot, Reboot) {}
