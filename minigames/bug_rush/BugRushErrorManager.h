#pragma once
#include "errors/ErrorWindowSet.h"
#include "errors/IErrorControlRemoveListener.h"
#include "minigames/bug_rush/BugRushConfig.h"
#include "platform/core/Random.h"

namespace MiniGame::BugRush {

// The errors of one BugRush game: the window set with the mode's kind list, whose windows report to it.
// The open score is raised only where a mode adds an error and lowered by every answer (so it can go
// below 0); the solved score is the game's result. Nothing is saved.
class BugRushErrorManager final : public ErrorWindowSet, public IErrorControlRemoveListener {
public:
    const BugRushConfig* config = nullptr;

    // `config` and `random` (the draws of the error kinds) outlive the manager.
    BugRushErrorManager(const BugRushConfig& config, platform::Random& random);

    // Entry `id` of the kind list; nullptr, with one error line, for an index outside it.
    const ConfigErrorData* GetConfigErrorData(int id) { return Kind(id); }
    // The kind's window, reporting to this manager; see ErrorWindowSet::LoadErrorWindow.
    ErrorControl* LoadErrorWindow(const RTErrorData& rtErrorData, bool randPos) {
        return ErrorWindowSet::LoadErrorWindow(rtErrorData, this, randPos);
    }
    void RemoveError(ErrorControl* errorControl) override { ErrorWindowSet::RemoveError(errorControl); }

protected:
    const ConfigErrorData* Kind(int id) override;
    // Uniformly from the list.
    int RandomKindId() override;

private:
    platform::Random* random_;
};

}  // namespace MiniGame::BugRush
