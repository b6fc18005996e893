#pragma once
#include <optional>
#include <unordered_map>
#include <vector>

#include "errors/IErrorControlRemoveListener.h"
#include "minigames/bug_rush/BugRushConfig.h"
#include "model/RTErrorData.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"

class ErrorControl;

namespace MiniGame::BugRush {

// The errors of one BugRush game: draws them from the mode's kind list, opens their windows on the desk
// panel, and keeps the score of the errors still open and of those the player answered. Nothing is saved.
class BugRushErrorManager : public IErrorControlRemoveListener {
public:
    // The score of the answered errors: the game's result.
    int totalSolvedErrorScore = 0;
    // The open score: raised only where a mode adds an error, lowered by every answer (so it can go below 0).
    int totalErrorScore = 0;
    const BugRushConfig* config = nullptr;

    // `config` and `random` (the draws of the error kinds) outlive the manager.
    BugRushErrorManager(const BugRushConfig& config, platform::Random& random);

    // Entry `id` of the kind list; nullptr, with one error line, for an index outside it.
    const ConfigErrorData* GetConfigErrorData(int id);
    // The error of that kind with its score (0 for an index outside the list).
    RTErrorData CreateErrorData(int id);
    // An error of a kind drawn uniformly from the list.
    RTErrorData CreateRandErrorData();
    // Adds the error's score to the open score; true when that is now above ConfigGlobal::blueScreenScore.
    bool ApplyErrorDataCheckBlueScreen(const RTErrorData& rtErrorData);
    // The kind's window as the last child of the desk panel, reporting to this manager, at a random spot
    // when `randPos` (else where it was attached), and listed; nullptr, logged, when it can't be made.
    ErrorControl* LoadErrorWindow(const RTErrorData& rtErrorData, bool randPos);
    // Forgets the window (if listed) and moves its score from the open to the solved total.
    void RemoveError(ErrorControl* errorControl) override;
    // Destroys every listed window without telling anyone and empties the list; the totals stay.
    void DestroyErrors();

    // The open windows, oldest first (windows already gone are left out).
    std::vector<ErrorControl*> ErrorControls() const;

private:
    std::vector<platform::Ref<ErrorControl>> _curErrorControls;
    std::unordered_map<int, const ConfigErrorData*> _loadedConfigErrorData;
    platform::Random* random_;
};

}  // namespace MiniGame::BugRush
