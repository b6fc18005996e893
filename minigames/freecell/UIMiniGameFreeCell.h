#pragma once
#include <vector>

#include "desk/MiniGameWindow.h"

namespace MiniGame::FreeCell {

class Game;

// The FreeCell window: the table, the reset, auto and restart buttons, the offer of extra free cells for a
// rewarded ad, and the close button with its question. It counts the moves of a deal for the interstitial
// ads, and it is the mini-game that the mini-game manager tracks while it is open.
class UIMiniGameFreeCell : public MiniGameWindow {
public:
    Game* game = nullptr;  // a child of the window
    platform::Node* resetBtn = nullptr;
    platform::Node* autoBtn = nullptr;
    platform::Node* restartBtn = nullptr;
    platform::Node* rulesBtn = nullptr;  // designer-set, optional: goes with reset and auto on a win
    std::vector<platform::Node*> freeCellAdBtns;
    platform::Node* netLoadingArea = nullptr;
    int step = 0;  // moves in the current deal

    // More than this many moves in a deal earn an interstitial when the deal ends.
    static constexpr int StepsBeforeInterstitial = 4;

    EMiniGame Type() const override { return EMiniGame::FreeCell; }

    // Called by the game after every move and after the auto button.
    void OnStep();
    // Called by the game when it is won.
    void OnFinish();

    void OnBtnReset();
    void OnBtnRestart();
    void OnBtnAuto();
    void OnBtnFreeCellAD();
    void OnWatchADAddCellCB(bool isSuccess);
    void OnClose();

    bool ExtraCellsShown() const;

    TEMPLATE_FIELDS;

protected:
    void Opened() override;
    void LateUpdate() override;
    // The win's interstitial if it still waits, the end of the deal, the exit counted.
    void Leaving(bool fromOutside) override;

private:
    // Lays the offer of extra cells over those cells, wherever the table's scale puts them (a maximised
    // window scales the table to its felt).
    void PlaceAdButtons();
    // After a reset, a restart and on leaving: the interstitial for a long deal, a fresh count, the extra
    // cells offered again.
    void EndOfDeal();
    void ShowExtraCells(bool shown);
    // The win's interstitial, once the cards flying home have landed.
    platform::Routine ShowFinishAdAfterSlides();
    // Shows the win's interstitial if it is still waiting.
    void ShowFinishAd();

    bool finishAdPending_ = false;
};

}  // namespace MiniGame::FreeCell
