/*
 * Runs the window around a FreeCell deal: it swaps the buttons between play and a won deal, lays
 * the ad offer over the extra cells and decides when interstitials show. OnStep counts moves in
 * step; EndOfDeal compares that count with the limit, clears it and offers the extra cells again.
 * A win takes its own path: OnFinish raises finishAdPending_, and whichever of the waiting
 * routine, a restart or leaving reaches ShowFinishAd first uses the flag up. A rewarded ad that
 * succeeds swaps the offer for the cells themselves.
 */
#include "minigames/freecell/UIMiniGameFreeCell.h"

#include <algorithm>
#include <cmath>

#include "desk/GameContext.h"
#include "minigames/freecell/CellFree.h"
#include "minigames/freecell/FreeCellGame.h"
#include "platform/app/Engine.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Camera.h"
#include "platform/input/WorldTransform.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/UiTree.h"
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
    // The offer lies over its cells from the first press on.
    platform::Engine::Get().Layout();
    // Needs the layout pass above: a button whose parent has no laid-out area is skipped, and the
    // offer would stay at its template place until a later frame.
    PlaceAdButtons();
    if (platform::Network::IsLocalAreaNetwork()) {
        Analytics::EventAdsLoadRewarded();
        GameContext::Ads().Rewarded.Load(AdsId::Rewarded_FreeCellAddCell());
    }
}

// Only a step that finds the count at 0 gets past the first line, so the start event goes out once
// per count and the interstitial has the rest of the deal to load.
void UIMiniGameFreeCell::OnStep() {
    if (step++ != 0) return;
    auto& interstitial = GameContext::Ads().Interstitial;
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
    // Back to 0 so that the EndOfDeal of the coming restart doesn't add a second interstitial for
    // the moves of the won deal.
    step = 0;
    finishAdPending_ = true;
    StartRoutine(ShowFinishAdAfterSlides());
}

// Checks once per frame while cards slide. If a restart or leaving has shown the ad meanwhile, the
// final call finds the flag down and does nothing.
platform::Routine UIMiniGameFreeCell::ShowFinishAdAfterSlides() {
    while (game && game->CardsSliding()) co_await platform::WaitFrame();
    ShowFinishAd();
}

void UIMiniGameFreeCell::ShowFinishAd() {
    if (!finishAdPending_) return;
    finishAdPending_ = false;
    GameContext::Ads().Interstitial.Show();
}

void UIMiniGameFreeCell::EndOfDeal() {
    // The fifth move brings step to 5, the first count above the limit of 4; a deal given up after
    // four moves ends without an ad.
    if (step > StepsBeforeInterstitial) GameContext::Ads().Interstitial.Show();
    step = 0;
    ShowExtraCells(false);
}

// Offer and cells are opposites: the buttons show exactly when the cells are told to hide. Without
// a game the buttons still switch.
void UIMiniGameFreeCell::ShowExtraCells(bool shown) {
    for (platform::Node* button : freeCellAdBtns) SetActive(button, !shown);
    if (!game) return;
    for (size_t i = Game::FirstExtraFreeCell; i < game->cellFrees.size(); ++i)
        if (game->cellFrees[i]) SetActive(game->cellFrees[i]->GetNode(), shown);
}

void UIMiniGameFreeCell::LateUpdate() {
    PlaceAdButtons();
}

// Joins the extra cells' colliders into one pixel box, then corrects each button by the difference
// between that box and its present place, so a button already in place is left alone.
void UIMiniGameFreeCell::PlaceAdButtons() {
    platform::Camera* cam = platform::Camera::Main();
    if (!cam || !game || game->cellFrees.size() <= size_t(Game::FirstExtraFreeCell)) return;
    const platform::Vec2 screen = platform::Engine::Get().ScreenSize();
    auto pixel = [&](platform::Vec2 world) {
        return platform::Camera::ScreenToPixel(cam->WorldToScreen(world, screen), screen);
    };
    // The extra cells' box in pixels, from their colliders (the cells are hidden while offered).
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (size_t i = Game::FirstExtraFreeCell; i < game->cellFrees.size(); ++i) {
        if (!game->cellFrees[i]) continue;
        const platform::Node& cell = *game->cellFrees[i]->GetNode();
        const auto* box = cell.GetComponent<platform::BoxCollider2D>();
        if (!box) continue;
        const platform::Vec3 at = platform::WorldTransform::Position(cell);
        const platform::Vec2 k = platform::WorldTransform::Scale(cell);
        const platform::Vec2 half{box->size.x * k.x / 2, box->size.y * k.y / 2};
        const platform::Vec2 centre{at.x + box->offset.x * k.x, at.y + box->offset.y * k.y};
        // Pixel y grows downwards while world y grows upwards, so the upper left corner takes plus
        // half.y and yields the smaller pixel y.
        const platform::Vec2 a = pixel({centre.x - half.x, centre.y + half.y});
        const platform::Vec2 b = pixel({centre.x + half.x, centre.y - half.y});
        // The first cell found starts the box; growing it from the initial zeros would stretch it
        // to the screen's corner.
        if (!any) left = a.x, top = a.y, right = b.x, bottom = b.y;
        left = std::min(left, a.x), top = std::min(top, a.y), right = std::max(right, b.x), bottom = std::max(bottom, b.y);
        any = true;
    }
    if (!any) return;
    for (platform::Node* button : freeCellAdBtns) {
        platform::Node* parent = button ? button->Parent() : nullptr;
        if (!parent || parent->UnitScale() <= 0 || !button->HasLayout()) continue;
        const float unit = parent->UnitScale();
        const platform::Rect& area = parent->ScreenRect();
        if (area.w <= 0 || area.h <= 0) continue;  // not laid out yet: the table has no scale either
        // Moved and sized by what lies between where the layout puts it now and the cells.
        const platform::Rect now = platform::UiTree::PlaceInParent(*button, area, unit);
        // Pixels become the parent's layout units: 30 pixels at a unit scale of 2 are a move of
        // 15. The scale was checked above to be positive.
        const platform::Vec2 move{(left - now.x) / unit, (top - now.y) / unit};
        const platform::Vec2 grow{(right - left - now.w) / unit, (bottom - top - now.h) / unit};
        // Small differences are the rounding of the layout, not a new place.
        if (std::abs(move.x) > 0.5f || std::abs(move.y) > 0.5f || std::abs(grow.x) > 0.5f || std::abs(grow.y) > 0.5f) {
            const platform::RectLayout& l = *button->Layout();
            // The pivot keeps its share of the change in size.
            button->SetSizeDelta(l.sizeDelta + grow);
            // With move.x 10, grow.x 40 and a pivot of 0.5 the position shifts by 30: growing
            // pushes the left edge back by 20, which leaves the wanted 10.
            button->SetAnchoredPosition(l.anchoredPosition + platform::Vec2{move.x + grow.x * l.pivot.x,
                                                                             move.y + grow.y * l.pivot.y});
        }
    }
}

// No separate flag is kept: the first extra cell answers for all of them, which holds as long as
// they are switched together in ShowExtraCells.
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

// The result arrives later through the callback. A failed ad changes nothing, so the offer stays
// up for another try.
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
    // A second press while the question is open, or after leaving, must not ask again.
    if (AskingToQuit() || HasLeft()) return;
    // A hidden window runs no routines: a pending load is dropped with its indicator.
    StopRewardedLoad();
    SetActive(netLoadingArea, false);
    AskToQuit("Free Cell", [this] { Leave(); });
}

// Cleans up the same way whatever the argument says. A win's ad still waiting for its cards is
// shown here, because the routine may not get to run again.
void UIMiniGameFreeCell::Leaving(bool) {
    ShowFinishAd();
    EndOfDeal();
    Analytics::EventMiniGameExit("freecell");
}

}  // namespace MiniGame::FreeCell

REGISTER_COMPONENT(UIMiniGameFreeCell, MiniGame::FreeCell::UIMiniGameFreeCell) {
    using W = MiniGame::FreeCell::UIMiniGameFreeCell;
    // The handler names are plain strings, so renaming a method does not rename the handler that
    // templates refer to.
    type.Handler("OnBtnReset", &W::OnBtnReset)
        .Handler("OnBtnRestart", &W::OnBtnRestart)
        .Handler("OnBtnAuto", &W::OnBtnAuto)
        .Handler("OnBtnFreeCellAD", &W::OnBtnFreeCellAD)
        .Handler("OnClose", &W::OnClose);
}
