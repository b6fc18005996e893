/*
 * Runs the game's final panel, which has two endings built into one template. ShowEnding picks the
 * set of nodes to show, while Start, independently of that choice, turns off the game's input
 * handling. The store button reports its own analytics tag, different from the level panel's,
 * before it opens the page.
 */
#include "minigames/mirrapix/UILevelPassAll.h"

#include "minigames/mirrapix/FullVersion.h"
#include "minigames/mirrapix/MirrapixGame.h"
#include "minigames/mirrapix/MirrapixGameOperation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "services/Analytics.h"

namespace MiniGame::Mirrapix {

template <class V>
void UILevelPassAll::Fields(V& v) {
    v("passedParts", passedParts);
    v("unavailableParts", unavailableParts);
}

DEFINE_TEMPLATE_FIELDS(UILevelPassAll);

void UILevelPassAll::Start() {
    if (Game::Instance && Game::Instance->gameOperation) Game::Instance->gameOperation->Disable();
}

// Both sets are written on every call, with opposite values, so a later call with the other ending
// switches the panel completely. Empty entries are skipped.
void UILevelPassAll::ShowEnding(bool everyLevelPassed) {
    for (platform::Node* n : passedParts)
        if (n) n->SetActive(everyLevelPassed);
    for (platform::Node* n : unavailableParts)
        if (n) n->SetActive(!everyLevelPassed);
}

void UILevelPassAll::OnFullVersionBtn() {
    Analytics::EventOutLink("velaro_allpass");
    FullVersion::OpenStorePage();
}

REGISTER_COMPONENT(UILevelPassAll, MiniGame::Mirrapix::UILevelPassAll) {
    type.Handler("OnFullVersionBtn", &UILevelPassAll::OnFullVersionBtn);
}

}  // namespace MiniGame::Mirrapix
