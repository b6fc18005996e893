// Automation actions that open and close a stand-in mini-game through the mini-game manager, the way the
// mini-game windows will, so that scripts can play the switch between the desktop and a mini-game:
//   call minigame-enter · call minigame-exit (the mini-game closes itself) · call minigame-close (from
//   outside)
#include <memory>

#include "desk/MiniGameManager.h"
#include "platform/headless/AutomationActions.h"

namespace {

// Stands for a mini-game window: it only leaves when told.
class AutomationMiniGame : public IMiniGame {
public:
    EMiniGame Type() const override { return EMiniGame::BlockPuzzle; }
    void OnUpdate() override {}
    void OnFixedUpdate() override {}
    void Exit() override {}
};

[[maybe_unused]] const bool registered = [] {
    using platform::AutomationActions::Register;
    Register("minigame-enter", [](const std::vector<std::string>&) {
        if (!MiniGameManager::Instance().Current())
            MiniGameManager::Instance().EnterGame(std::make_unique<AutomationMiniGame>());
    });
    Register("minigame-exit", [](const std::vector<std::string>&) {
        if (MiniGameManager::Instance().Current()) MiniGameManager::Instance().OnCurrentMiniGameExit();
    });
    Register("minigame-close",
             [](const std::vector<std::string>&) { MiniGameManager::Instance().ExitCurrentMiniGame(); });
    return true;
}();

}  // namespace
