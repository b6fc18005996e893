#include "minigames/freecell/UIMiniGameFreeCell.h"

#include "minigames/freecell/CellFree.h"
#include "minigames/freecell/FreeCellGame.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/services/Network.h"
#include "services/AdsId.h"
#include "services/Analytics.h"
#include "services/CommonAds.h"

namespace MiniGame::FreeCell {

namespace {
void SetActive(platform::Node* node, bool active) {
    if (node) node->SetActive(active);
}
}  // namespace

template <class V>
void UIMiniGameFreeCell::Fields(V& v) {
    v("game", game);
    v("resetBtn", resetBtn);
    v("autoBtn", autoBtn);
    v("restartBtn", restartBtn);
    v("rulesBtn", rulesBtn);
    v("freeCellAdBtns", freeCellAdBtns);
    v("netLoadingArea", netLoadingArea);
}

DEFINE_TEMPLATE_FIELDS(UIMiniGameFreeCell);

void UIMiniGameFreeCell::Opened() {
    SetActive(restartBtn, false);
    SetActive(netLoadingArea, false);
    ShowExtraCells(false);
    if (platform::Network::IsLocalAreaNetwork()) {
        Analytics::EventAdsLoadRewarded();
        CommonAds::Instance().Rewarded.Load(AdsId::Rewarded_FreeCellAddCell());
    }
}

void UIMiniGameFreeCell::OnStep() {
    if (step++ != 0) return;
    auto& interstitial = CommonAds::Instance().Interstitial;
    if (!interstitial.CanShow()) interstitial.Load(AdsId::FreeCellEnd());
    Analytics::EventMiniGameStartNew("freecell");
}

void UIMiniGameFreeCell::OnFinish() {
    SetActive(resetBtn, false);
    SetActive(autoBtn, false);
    SetActive(rulesBtn, false);
    // Extra cells are no use to a won deal.
    for (platform::Node* button : freeCellAdBtns) SetActive(button, false);
    SetActive(restartBtn, true);
    step = 0;
    finishAdPending_ = true;
    StartRoutine(ShowFinishAdAfterSlides());
}

platform::Routine UIMiniGameFreeCell::ShowFinishAdAfterSlides() {
    while (game && game->CardsSliding()) co_await platform::WaitFrame();
    ShowFinishAd();
}

void UIMiniGameFreeCell::ShowFinishAd() {
    if (!finishAdPending_) return;
    finishAdPending_ = false;
    CommonAds::Instance().Interstitial.Show();
}

void UIMiniGameFreeCell::EndOfDeal() {
    if (step > StepsBeforeInterstitial) CommonAds::Instance().Interstitial.Show();
    step = 0;
    ShowExtraCells(false);
}

void UIMiniGameFreeCell::ShowExtraCells(bool shown) {
    for (platform::Node* button : freeCellAdBtns) SetActive(button, !shown);
    if (!game) return;
    for (size_t i = Game::FirstExtraFreeCell; i < game->cellFrees.size(); ++i)
        if (game->cellFrees[i]) SetActive(game->cellFrees[i]->GetNode(), shown);
}

bool UIMiniGameFreeCell::ExtraCellsShown() const {
    if (!game || game->cellFrees.size() <= size_t(Game::FirstExtraFreeCell)) return false;
    CellFree* first = game->cellFrees[Game::FirstExtraFreeCell];
    return first && first->GetNode()->ActiveSelf();
}

void UIMiniGameFreeCell::OnBtnReset() {
    if (game) game->Reset();
    EndOfDeal();
}

void UIMiniGameFreeCell::OnBtnRestart() {
    // Pressed before the last cards landed: the win's ad comes now, before the new deal.
    ShowFinishAd();
    if (game) game->Reset();
    SetActive(resetBtn, true);
    SetActive(autoBtn, true);
    SetActive(rulesBtn, true);
    SetActive(restartBtn, false);
    EndOfDeal();
}

void UIMiniGameFreeCell::OnBtnAuto() {
    if (!game || Game::finish) return;
    // A selected card that auto finish moved or covered would stay selected where it can't be moved from.
    Game::ClearSelection();
    game->AutoFinish();
    game->OnStep();
}

void UIMiniGameFreeCell::OnBtnFreeCellAD() {
    ShowRewarded({.unit = AdsId::Rewarded_FreeCellAddCell(),
                  .loadingCover = netLoadingArea,
                  .shown = [this](bool ok) { OnWatchADAddCellCB(ok); }});
}

void UIMiniGameFreeCell::OnWatchADAddCellCB(bool isSuccess) {
    if (!isSuccess) return;
    ShowExtraCells(true);
}

void UIMiniGameFreeCell::OnClose() {
    if (AskingToQuit() || HasLeft()) return;
    // A hidden window runs no routines: a pending load is dropped with its indicator.
    StopRewardedLoad();
    SetActive(netLoadingArea, false);
    AskToQuit("Free Cell", [this] { Leave(); });
}

void UIMiniGameFreeCell::Leaving(bool) {
    ShowFinishAd();
    EndOfDeal();
    Analytics::EventMiniGameExit("freecell");
}

}  // namespace MiniGame::FreeCell

REGISTER_COMPONENT(UIMiniGameFreeCell, MiniGame::FreeCell::UIMiniGameFreeCell) {
    using W = MiniGame::FreeCell::UIMiniGameFreeCell;
    type.Handler("OnBtnReset", &W::OnBtnReset)
        .Handler("OnBtnRestart", &W::OnBtnRestart)
        .Handler("OnBtnAuto", &W::OnBtnAuto)
        .Handler("OnBtnFreeCellAD", &W::OnBtnFreeCellAD)
        .Handler("OnClose", &W::OnClose);
}
