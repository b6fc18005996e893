#pragma once
#include "desk/DeskView.h"
#include "desk/IMiniGameListener.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Subscription.h"
#include "platform/ui/Label.h"

// The simulated desktop: its icons, the taskbar clock and the taskbar button of the minimized server.
// Which icons exist follows the tutorial; every icon is locked while buttonEnable is false.
class Desktop : public platform::Component, public IMiniGameListener, public DeskView {
public:
    static inline Desktop* Instance = nullptr;

    platform::Label* timeText = nullptr;
    platform::Node* iconMyComputer = nullptr;
    platform::Node* iconServer = nullptr;
    platform::Node* bugRushButton = nullptr;
    platform::Node* serverMissionBar = nullptr;
    platform::Node* miniGameZone = nullptr;
    platform::Node* iconShop = nullptr;
    double lastClockUpdate = -1;         // game time the clock's text was last written
    platform::TimePoint lastClockUtc{};  // the world's time then
    bool buttonEnable = true;

    void OnBtnStart();
    void OnBtnMyComputer();
    void OnBtnMyDocument();
    void OnBtnRecycleBin();
    void OnBtnHardwareShop();
    void OnBtnServer();
    void OnBugRushBtn();
    void OnBtnServerMissionBar();
    void OnBtnMiniGameBlock();
    void OnBtnMineSweeper();
    void OnBtnMiniGameFreeCell();
    void OnBtnMiniGameVelaro();

    // Shows the mini-game icons once the tutorial is over.
    void CheckMiniGameZoneActive() override;
    // Once the tutorial is over: every icon, the shop's included, without waiting for the next start.
    void ShowIconsAfterTutorial();
    // Points the "StartServer" hint at the server icon when the player may start a server now.
    void CheckStartServerHint() override;
    void BeginFirstGuidedGame() override;
    void ShowTutorialIcons() override;
    void OpenPartsHandOver() override;
    void ShowMiniGameZone(bool shown) override;
    void ShowServerMissionBar(bool shown) override;
    void LockIcons() override { buttonEnable = false; }
    void UnlockIcons() override { buttonEnable = true; }
    platform::Node* MyComputerIcon() const override { return iconMyComputer; }

    TEMPLATE_FIELDS;

    // Icons lock while a mini-game is open; closing one from outside shows the desk again to the tutorial.
    void OnMiniGameEntered(IMiniGame& game) override;
    void OnMiniGameLeft(bool closedFromOutside) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Rewrites the clock about once a second while frames run, and asks for a frame when the minute turns.
    void ClockStep();
    // A mini-game window from the desktop: milestone 7, no hints, the window on the desk panel.
    void OpenMiniGame(const char* windowName);

    platform::Subscription miniGames_;
};
