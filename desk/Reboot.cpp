/*
 * Keeps the restart screen up for a fixed wait, closes it, runs the callback and then lets the
 * desktop offer its start-server hint.
 */
#include "desk/Reboot.h"

#include "desktop/Desktop.h"
#include "foundation/UIManager.h"
#include "platform/resources/Template.h"

Reboot* Reboot::ShowWithFinishCB(std::function<void()> finishCB) {
    Reboot* reboot = UIManager::Instance().ShowUIDeskPanel<Reboot>();
    // Setting it after the panel opens is early enough, as Run reads it after the wait.
    if (reboot) reboot->finishCB = std::move(finishCB);
    return reboot;
}

void Reboot::Start() {
    StartRoutine(Run());
}

platform::Routine Reboot::Run() {
    co_await platform::WaitSeconds(3);
    Close();
    // Copied first: the callback may open another reboot.
    if (auto done = finishCB) done();
    if (Desktop::Instance) Desktop::Instance->CheckStartServerHint();
}

REGISTER_COMPONENT(Reboot, Reboot) {}
