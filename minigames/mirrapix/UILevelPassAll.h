#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace MiniGame::Mirrapix {

// The panel shown once every level is passed, with the link to the full version. It also ends the game
// when a level can't be loaded, then with a plain note instead of the congratulations.
class UILevelPassAll : public platform::Component {
public:
    std::vector<platform::Node*> passedParts;       // designer-set: shown when every level is passed
    std::vector<platform::Node*> unavailableParts;  // designer-set: shown when a level can't be loaded

    // Shows the panel's parts for the way the game ended.
    void ShowEnding(bool everyLevelPassed);
    void OnFullVersionBtn();

    TEMPLATE_FIELDS;

protected:
    // It is first shown when the game ends: from then on taps on the game area count for nothing.
    void Start() override;
};

}  // namespace MiniGame::Mirrapix
