#pragma once
#include <memory>

#include "desk/IMiniGame.h"
#include "minigames/bug_rush/BugRushGameMode.h"
#include "minigames/bug_rush/EGameMode.h"
#include "platform/core/Ref.h"

namespace MiniGame::BugRush {

class UIMiniGameBugRush;

// The BugRush mini-game as the mini-game manager drives it: a plain object owning the one playing mode,
// or, in its menu mode, the chooser that makes one.
class MiniGameBugRush : public IMiniGame {
public:
    using EGameMode = MiniGame::BugRush::EGameMode;

    // The playing mode; empty while the chooser is shown.
    std::unique_ptr<BugRushGameMode> gameMode;

    explicit MiniGameBugRush(EGameMode eGameMode);
    ~MiniGameBugRush() override;

    // Menu opens the chooser and keeps the mode as it is; any other value makes that playing mode
    // (LimitTime with `limitSec` seconds), which starts at once.
    void ChangeGameMode(EGameMode eGameMode, int limitSec);

    EMiniGame Type() const override { return EMiniGame::BugRush; }
    void OnUpdate() override;
    void OnFixedUpdate() override {}
    // The mode's exit; also closes a chooser still open.
    void Exit() override;

    UIMiniGameBugRush* Chooser() const { return chooser_.Get(); }

private:
    platform::Ref<UIMiniGameBugRush> chooser_;
};

}  // namespace MiniGame::BugRush
