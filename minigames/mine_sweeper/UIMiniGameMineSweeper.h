#pragma once
#include <string>
#include <vector>

#include "desk/MiniGameWindow.h"

namespace platform {
class Button;
class Image;
class Toggle;
}  // namespace platform

namespace MiniGame::MineSweeper {

class FlagImageNum;
class Game;

// The mine-sweeping window: the grid, the face that shows how the game stands (and restarts it), the
// board-size switches before the first move and the sweep / place-flag switches after it, the flag
// counter, and the panel offered when a mine explodes (a rewarded ad undoes the blast). It is the
// mini-game that the manager tracks, and it decides when interstitial ads are shown.
class UIMiniGameMineSweeper : public MiniGameWindow {
public:
    // Children of this window's template: they live exactly as long as the window.
    Game* game = nullptr;
    platform::Toggle* toggleMineSweep = nullptr;
    platform::Toggle* togglePlaceFlag = nullptr;
    platform::Toggle* gameArea10x10Mine16 = nullptr;
    platform::Toggle* gameArea10x10Mine14 = nullptr;
    platform::Toggle* gameArea10x10Mine12 = nullptr;
    platform::Toggle* gameArea10x10Mine10 = nullptr;
    platform::Toggle* gameArea8x8 = nullptr;
    platform::Toggle* gameArea6x6 = nullptr;
    platform::Node* operationToggleGroup = nullptr;
    platform::Node* gameAreaToggleGroup = nullptr;
    platform::Image* stateImage = nullptr;
    std::vector<std::string> stateSprites;  // 0 playing, 1 lost, 2 won
    FlagImageNum* flagNum = nullptr;
    platform::Node* restartBtnCanvas = nullptr;
    platform::Button* failWatchADRefreshBtn = nullptr;
    platform::Node* netLoadingArea = nullptr;
    // Optional: the sunken frame around the grid, sized to the grid (plus `gridFrameBorder` on each side).
    platform::Node* gridFrame = nullptr;
    float gridFrameBorder = 3;
    bool isGameFailed = false;
    bool isGameWin = false;
    bool isGameStart = false;
    bool isNeedReloadAD = false;
    int noAdRestartCount = 0;

    // One board size the window offers.
    struct GameArea {
        int size;
        int mines;
        platform::Vec3 position;  // the game node's local position, which centres the grid
    };
    static const GameArea kGameAreas[6];

    EMiniGame Type() const override { return EMiniGame::MineSweeper; }

    void OnToggleMineSweepChanged(bool on);
    void OnTogglePlaceFlagChanged(bool on);
    void OnToggleGameArea10x10Mine16Changed(bool on);
    void OnToggleGameArea10x10Mine14Changed(bool on);
    void OnToggleGameArea10x10Mine12Changed(bool on);
    void OnToggleGameArea10x10Mine10Changed(bool on);
    void OnToggleGameArea8x8Changed(bool on);
    void OnToggleGameArea6x6Changed(bool on);

    // Called by the game before every flag or sweep that acts.
    void OnSweepOrFlag();
    // Called by the game when a mine is swept: offers the ad.
    bool PreFailedCheck();
    void GameFailed();
    void GameWin();

    void OnBtnShowAllMine();
    void OnBtnWatchADStopExplode();
    void OnWatchADStopExplodeCB(bool isSuccess);
    void OnRestart();
    void OnClose();

    TEMPLATE_FIELDS;

protected:
    void Opened() override;
    // The interstitial rule for leaving, the exit counted.
    void Leaving(bool fromOutside) override;

private:
    void ChooseGameArea(int index);
    void FitGridFrame();
    void SetOperationSwitchesEnabled(bool enabled);
    void ShowFace(int index);
    void ShowSizeSwitches(bool sizes);
    // Wins, losses and games of more than 4 sweeps earn an interstitial on every second request.
    bool EarnsIntervalAd() const;
};

}  // namespace MiniGame::MineSweeper
