#pragma once
#include "platform/core/Component.h"

namespace MiniGame::Mirrapix {

// The panel shown once every level is passed, with the link to the full version.
class UILevelPassAll : public platform::Component {
public:
    void OnFullVersionBtn();

protected:
    // It is first shown when every level is passed: from then on taps on the game area count for nothing.
    void Start() override;
};

}  // namespace MiniGame::Mirrapix
