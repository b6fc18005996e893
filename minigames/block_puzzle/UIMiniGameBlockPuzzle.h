#pragma once
#include "desk/IMiniGame.h"
#include "foundation/UI.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class UICommonConfirmCancle;

namespace platform {
class Button;
class Label;
}  // namespace platform

namespace MiniGame::Block {

class GameLogic;

// The block puzzle's desktop window: makes the play scene, shows the scores, the lost game with its
// restart and go-on offers, the refresh offer, the quit question and the link to the full version.
class UIMiniGameBlockPuzzle : public UI, public IMiniGame {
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
    platform::Ref<UICommonConfirmCancle> uiExitConfirm;
    // Set by the block Game when it closes this window, so that the destruction does not report it again.
    bool exited = false;

    EMiniGame Type() const override { return EMiniGame::BlockPuzzle; }
    void OnUpdate() override {}
    void OnFixedUpdate() override {}
    void Exit() override;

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
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StartGame();
    void DestroyPlayScene();
    void ApplyPlayScale();
    platform::Routine LoadAndShowRewardedAD();
};

}  // namespace MiniGame::Block
