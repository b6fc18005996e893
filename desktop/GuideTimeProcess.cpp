/*
 * Runs a timed sequence from Start: after 3 seconds the server is told to create its errors, a
 * frame later the "out" animation is triggered, and 3 seconds after that the screen closes.
 */
#include "desktop/GuideTimeProcess.h"

#include "platform/resources/Template.h"
#include "server/ServerRunManager.h"

void GuideTimeProcess::Start() {
    animator = GetComponent<platform::Animation>();
    StartRoutine(Run());
}

platform::Routine GuideTimeProcess::Run() {
    co_await platform::WaitSeconds(SecondsBeforeErrors);
    ServerRunManager::Instance().CreateServerErrorsGuildTimeProcess();
    co_await platform::WaitEndOfFrame();
    // Without an Animation component only the trigger is skipped; the screen still closes at the
    // same time.
    if (animator) animator->SetTrigger("out");
    co_await platform::WaitSeconds(SecondsOut);
    Close();
}

REGISTER_COMPONENT(GuideTimeProcess, GuideTimeProcess) {}
