/*
 * Holds the single running flag of the simulated server and lets calls through to the run logic by
 * it. On resume of the game a live server catches up, while a stopped one is reopened from the
 * save or left to the desktop's hint. The flag changes in SetServerRun alone, and the mini-game
 * callbacks and the other forwarders do nothing while it is false.
 */
#include "server/ServerRunManager.h"

#include "desk/DeskView.h"
#include "desk/GameContext.h"
#include "errors/CrashScreen.h"
#include "model/Data.h"

ServerRunManager::ServerRunManager() {
    CrashScreen::closeServerReport = [] { ServerRunManager::Instance().HideBlueScreen(); };
    // The logic closes its own server through this callback, so the flag here changes together
    // with the window.
    serverRunLogic.stopServer = [this] { SetServerRun(false); };
}

void ServerRunManager::OnMiniGameEntered(IMiniGame&) {
    GotoMiniGame();
}

void ServerRunManager::OnMiniGameLeft(bool) {
    BackFromMiniGame();
}

void ServerRunManager::OnGameResume() {
    if (isRunning_)
        serverRunLogic.ResumeServerState();
    else
        ResumeIfIsBackgroundRun();
}

void ServerRunManager::ResumeIfIsBackgroundRun() {
    const Data* data = GameContext::Saved();
    const DataServer* saved = data ? data->server.get() : nullptr;
    // Both marks are needed: a crash clears serverStarted, so a crashed server is not reopened
    // here.
    if (saved && saved->hasRecord && saved->serverStarted) {
        SetServerRun(true);
        return;
    }
    // A server whose start sequence never finished (the app closed during it) waits for the player.
    if (saved && !saved->hasRecord && saved->serverStarted) return;
    if (DeskView* desk = DeskView::Current()) desk->CheckStartServerHint();
}

void ServerRunManager::SetServerRun(bool run) {
    if (run && !isRunning_) {
        serverRunLogic.OnEnter();
        // Set after OnEnter returns, so a forwarder called during OnEnter does nothing.
        isRunning_ = true;
    } else if (!run && isRunning_) {
        serverRunLogic.OnExit();
        isRunning_ = false;
    }
}

void ServerRunManager::GotoMiniGame() {
    if (isRunning_) serverRunLogic.GotoMiniGame();
}

void ServerRunManager::BackFromMiniGame() {
    if (isRunning_) serverRunLogic.BackFromMiniGame();
}

void ServerRunManager::CreateServerErrorsGuildTimeProcess() {
    if (isRunning_) serverRunLogic.CreateServerErrorsGuildTimeProcess();
}

void ServerRunManager::SetServerVisible(bool visible) {
    if (isRunning_) serverRunLogic.SetServerVisible(visible);
}

void ServerRunManager::HideBlueScreen() {
    if (isRunning_) serverRunLogic.HideBlueScreen();
}
