/*
 * Shows the level number and the hint, and holds the background button that leads on after a find.
 * The controller sets the texts and keeps the button off while a level is being played, so a press
 * on it reaches ShowPassLevelDetail only once the level is passed.
 */
#include "minigames/mirrapix/UIInGameBottom.h"

#include <fmt/format.h>

#include "minigames/mirrapix/LevelManager.h"
#include "minigames/mirrapix/MirrapixGame.h"
#include "minigames/mirrapix/MirrapixGameConst.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

namespace MiniGame::Mirrapix {

namespace {
// Labels the template leaves unset are skipped.
void SetText(platform::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

template <class V>
void UIInGameBottom::Fields(V& v) {
    v("bgButton", bgButton);
    v("levelText", levelText);
    v("hintText", hintText);
}

DEFINE_TEMPLATE_FIELDS(UIInGameBottom);

void UIInGameBottom::Start() {
    SetBGButtonEnable(false);
}

void UIInGameBottom::SetBGButtonEnable(bool enable) {
    if (!bgButton) return;
    bgButton->SetInteractable(enable);
    platform::Node* node = bgButton->GetNode();
    // Interactability alone does not stop a button from catching touches, so the group's raycast
    // blocking follows it. The group is added on first use and found again afterwards.
    auto* group = node->GetComponent<platform::CanvasGroup>();
    if (!group) group = node->AddComponent<platform::CanvasGroup>();
    group->SetBlocksRaycasts(enable);
}

void UIInGameBottom::RefreshLevel() {
    int level = LevelManager::Instance().CurLevel();
    // Past the last level there is no number to show, so both texts are emptied.
    if (level > GameConst::MaxLevel) {
        SetText(levelText, "");
        SetText(hintText, "");
        return;
    }
    SetText(levelText, fmt::format("Level {0}", level));
}

void UIInGameBottom::ShowHintPlay() {
    SetText(hintText, "Find difference place between 2 images");
}

void UIInGameBottom::ShowHintSuccess() {
    SetText(hintText, "Press anywhere in game window to pass current level");
}

void UIInGameBottom::ShowHintNone() {
    SetText(hintText, "");
}

void UIInGameBottom::OnBtnBG() {
    SetText(hintText, "");
    // Instance is null once the window's controller is gone.
    if (Game::Instance) Game::Instance->ShowPassLevelDetail();
}

REGISTER_COMPONENT(UIInGameBottom, MiniGame::Mirrapix::UIInGameBottom) {
    type.Handler("OnBtnBG", &UIInGameBottom::OnBtnBG);
}

}  // namespace MiniGame::Mirrapix
