/*
 * Leads the player through the levels by joining the stored progress, the tap handling and the
 * panels. GameOperation turns a tap into PassCurrentLevel or OnPressFailed; a find raises the
 * level number at once and enables the background button, which opens the detail panel, whose next
 * button loads the following level. When the levels run out or one cannot be loaded, the ending
 * panel takes over. Between a find and the next load, the current level number is therefore
 * already one past the level on screen.
 */
#include "minigames/mirrapix/MirrapixGame.h"

#include "desk/GameEntry.h"
#include "foundation/SceneNodeUtil.h"
#include "minigames/mirrapix/LevelManager.h"
#include "minigames/mirrapix/MirrapixGameConst.h"
#include "minigames/mirrapix/MirrapixGameOperation.h"
#include "minigames/mirrapix/UIInGameBottom.h"
#include "minigames/mirrapix/UIInGameTop.h"
#include "minigames/mirrapix/UILevelDetail.h"
#include "minigames/mirrapix/UILevelPassAll.h"
#include "platform/core/Node.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Canvas.h"
#include "services/Analytics.h"

namespace MiniGame::Mirrapix {

namespace {
void SetActive(platform::Component* c, bool active) {
    if (c) c->GetNode()->SetActive(active);
}

// The whole-screen canvas of the entry object; without one (a window shown on its own), the canvas the
// window lies on.
platform::Canvas* ScreenCanvas(const platform::Node& window) {
    // The entry's canvas is preferred even when the window lies on another one.
    if (GameEntry* entry = GameEntry::Current(); entry && entry->ScreenCanvas()) return entry->ScreenCanvas();
    return window.Parent() ? window.Parent()->GetComponentInParent<platform::Canvas>() : nullptr;
}
}  // namespace

template <class V>
void Game::Fields(V& v) {
    v("uiInGameBottom", uiInGameBottom);
    v("uiLevelPassAll", uiLevelPassAll);
    v("uiLevelDetail", uiLevelDetail);
    v("levelRoot", levelRoot);
}

DEFINE_TEMPLATE_FIELDS(Game);

void Game::Awake() {
    // Must come before LoadCurrentLevel, since LevelManager finds the level root through Instance.
    Instance = this;
    platform::Canvas* canvas = ScreenCanvas(*GetNode());
    if (platform::Node* overlay = SceneNodeUtil::Load(OverlayPath, canvas ? canvas->GetNode() : nullptr)) {
        // Anchors at opposite corners with no offset or size difference stretch the overlay over
        // its whole parent.
        platform::RectLayout& l = overlay->EditLayout();
        l.anchorMin = {0, 0};
        l.anchorMax = {1, 1};
        l.anchoredPosition = {0, 0};
        l.sizeDelta = {0, 0};
        uiInGameTop = overlay->GetComponent<UIInGameTop>();
    }
    // Has to be owned by a shared_ptr: the delayed enabling holds a weak pointer to it, which lets
    // that routine outlive the window.
    gameOperation = std::make_shared<GameOperation>(canvas);
    // Hidden before loading, because LoadCurrentLevel may itself show the ending panel.
    SetActive(uiLevelPassAll, false);
    SetActive(uiLevelDetail, false);
    LoadCurrentLevel();
}

void Game::OnDestroy() {
    isDestroyed = true;
    if (gameOperation) gameOperation->Release();
    if (UIInGameTop* top = uiInGameTop.Get()) top->GetNode()->Destroy();
    // A window opened since then may have put itself here, and its pointer must stay.
    if (Instance == this) Instance = nullptr;
}

void Game::LoadCurrentLevel() {
    if (UIInGameTop* top = uiInGameTop.Get()) top->Clear();
    if (uiInGameBottom) {
        uiInGameBottom->SetBGButtonEnable(false);
        uiInGameBottom->RefreshLevel();
    }
    LevelManager& levels = LevelManager::Instance();
    // With MaxLevel 5, passing level 5 stores 6, which leads here.
    if (levels.CurLevel() > GameConst::MaxLevel) {
        ShowPassAll(true);
        return;
    }
    if (uiInGameBottom) uiInGameBottom->ShowHintPlay();
    if (!levels.LoadCurLevel()) {
        // The level's template or a picture is missing (its loader said which): the game ends here.
        ShowPassAll(false);
        return;
    }
    // A find switched taps off through Disable; this turns them on again for the new level.
    gameOperation->DelaySetOperationEnable();
}

void Game::ShowPassAll(bool everyLevelPassed) {
    LevelManager::Instance().UnloadLevel();
    if (uiInGameBottom) uiInGameBottom->ShowHintNone();
    if (uiLevelPassAll) uiLevelPassAll->ShowEnding(everyLevelPassed);
    SetActive(uiLevelPassAll, true);
    if (everyLevelPassed) Analytics::EventMirrapix("show_all_pass");
}

void Game::PassCurrentLevel(platform::Vec2 pressScreenPosition) {
    if (isDestroyed) return;
    // Progress is stored at the find itself, so closing the window before the next level loads
    // does not lose it.
    LevelManager::Instance().PassCurLevel();
    if (uiInGameBottom) uiInGameBottom->ShowHintSuccess();
    if (UIInGameTop* top = uiInGameTop.Get()) top->OnPressSuccess(pressScreenPosition);
    if (uiInGameBottom) uiInGameBottom->SetBGButtonEnable(true);
}

void Game::OnPressFailed(platform::Vec2 pressScreenPosition) {
    if (isDestroyed) return;
    if (UIInGameTop* top = uiInGameTop.Get()) top->OnPressFailed(pressScreenPosition);
}

void Game::ShowPassLevelDetail() {
    SetActive(uiLevelDetail, true);
    // The find has already raised the number: after level 3 is passed CurLevel() is 4, and the
    // panel must show 3.
    if (uiLevelDetail) uiLevelDetail->SetLevel(LevelManager::Instance().CurLevel() - 1);
    if (UIInGameTop* top = uiInGameTop.Get()) top->Clear();
    LevelManager::Instance().UnloadLevel();
}

void Game::NextLevel() {
    SetActive(uiLevelDetail, false);
    LoadCurrentLevel();
}

// Loads like NextLevel but leaves the detail panel as it is.
void Game::OnNextLevelBtn() {
    LoadCurrentLevel();
}

REGISTER_COMPONENT(MirrapixGame, MiniGame::Mirrapix::Game) {
    type.Handler("OnNextLevelBtn", &Game::OnNextLevelBtn);
}

}  // namespace MiniGame::Mirrapix
