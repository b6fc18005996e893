#pragma once
#include <cstdint>

#include "minigames/block_puzzle/ClearResult.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MiniGame::Block {

class UIMiniGameBlockPuzzle;

// The score of the current game; every change is shown at once.
class GameScore : public platform::Component {
public:
    std::int32_t score = 0;
    platform::Ref<UIMiniGameBlockPuzzle> ui;

    void Init(UIMiniGameBlockPuzzle* window);
    void ChangeScore(int n);
    // The clear points, as separate additions.
    void ChangeScore(const ClearResult& result);
};

}  // namespace MiniGame::Block
