#include "minigames/mirrapix/UILevelPassAll.h"

#include "minigames/mirrapix/FullVersion.h"
#include "minigames/mirrapix/MirrapixGame.h"
#include "minigames/mirrapix/MirrapixGameOperation.h"
#include "platform/core/ComponentRegistry.h"
#include "services/Analytics.h"

namespace MiniGame::Mirrapix {

void UILevelPassAll::Start() {
    if (Game::Instance && Game::Instance->gameOperation) Game::Instance->gameOperation->Disable();
}

void UILevelPassAll::OnFullVersionBtn() {
    Analytics::EventOutLink("velaro_allpass");
    FullVersion::OpenStorePage();
}

REGISTER_COMPONENT(UILevelPassAll, MiniGame::Mirrapix::UILevelPassAll) {
    type.Handler("OnFullVersionBtn", &UILevelPassAll::OnFullVersionBtn);
}

}  // namespace MiniGame::Mirrapix
