#pragma once
#include <memory>

#include "desk/IMiniGameListener.h"
#include "foundation/SingletonClass.h"
#include "server/ServerRunLogic.h"

// The process-wide switch of the simulated server (running or not) and the entry point for the rest of
// the game; its run logic does the work. It follows the mini-game switch as a listener of the mini-game
// manager (the entry object registers it): a mini-game hides the server window, leaving it brings the
// window back.
class ServerRunManager : public SingletonClass<ServerRunManager>, public IMiniGameListener {
public:
    ServerRunLogic serverRunLogic;

    // A server window is open and the simulation is live.
    bool IsRunning() const { return isRunning_; }

    // The app came to the foreground outside a mini-game: a running server catches up, a saved started one
    // is reopened, and otherwise the desktop may offer the start-server hint.
    void OnGameResume();
    // Opens (true) or closes (false) the server; nothing when it already is so. IsRunning changes only after
    // the logic's step has returned.
    void SetServerRun(bool run);

    // Forwarders that act only while the server runs.
    void GotoMiniGame();
    void BackFromMiniGame();
    void CreateServerErrorsGuildTimeProcess();
    void SetServerVisible(bool visible);
    void HideBlueScreen();

    // The mini-game switch: GotoMiniGame and BackFromMiniGame.
    void OnMiniGameEntered(IMiniGame& game) override;
    void OnMiniGameLeft(bool closedFromOutside) override;

private:
    friend class SingletonClass<ServerRunManager>;
    // Closing any crash report closes the server's open one.
    ServerRunManager();
    void ResumeIfIsBackgroundRun();

    bool isRunning_ = false;
};
