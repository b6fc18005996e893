#pragma once
#include "desk/MiniGameWindow.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

namespace MiniGame::Block {

class GameLogic;

// The block puzzle's desktop window: makes the play scene, shows the scores, the lost game with its
// restart and go-on offers, the refresh offer, the quit question and the link to the full version.
class UIMiniGameBlockPuzzle : public MiniGameWindow {
public:
    // Designer-set parts.
    platform::Label* score = nullptr;
    platform::Label* highestScore = nullptr;
    platform::Node* gameAreaMask = nullptr;
    platform::Node* refreshAreaMask = nullptr;
    platform::Button* watchADRefreshBtn = nullptr;
    platform::Node* watchADRefreshArea = nullptr;
    platform::Node* restartBtnCanvas = nullptr;
    platform::Button* failWatchADRefreshBtn = nullptr;
    platform::Node* netLoadingArea = nullptr;
    // Where the play scene hangs (its centre is the board origin), and the play scene's size in canvas
    // units per play unit, so that the 576-unit board and the offer fit a desktop window.
    platform::Node* playArea = nullptr;
    float playScale = 0.625f;

    // State.
    platform::Ref<platform::Node> playSceneRoot;
    bool isGameFailed = false;
    bool isNeedReloadAD = false;

    EMiniGame Type() const override { return EMiniGame::BlockPuzzle; }

    void SetScore(int value);
    void GameFailed();
    void CheckADReload();
    void SetADRefreshVisible(bool visible);
    GameLogic* Logic() const;

    void OnRestart();
    void OnClose();
    void OnFullVersionBtn();
    void OnWatchADRefreshBtn();
    void OnFailWatchADRestartBtn();
    void ConfirmExit();
    void CancleExit();
    void OnWatchADRefreshCB(bool isSuccess);
    void OnFailWatchADRestartCB(bool isSuccess);

    // The screen point (pixels, origin top-left) of a board cell's centre; for the tutorial's pointer.
    platform::Vec2 CellPixel(int x, int y) const;

    TEMPLATE_FIELDS;

protected:
    void Opened() override;
    // The score is recorded and the play scene goes with the window.
    void Leaving(bool fromOutside) override;
    void Destroyed() override;
    void LateUpdate() override;

private:
    void StartGame();
    void DestroyPlayScene();
    void ApplyPlayScale();
    // A rewarded ad for `button`, whose callback hears a ready ad; one loaded first goes on the lost game.
    void WatchRewarded(platform::Button* button, void (UIMiniGameBlockPuzzle::*shown)(bool));
};

}  // namespace MiniGame::Block
