/*
 * Adds points to the running score and passes each new total to the window given to Init.
 */
#include "minigames/block_puzzle/GameScore.h"

#include "minigames/block_puzzle/GameUtil.h"
#include "minigames/block_puzzle/UIMiniGameBlockPuzzle.h"
#include "platform/core/ComponentRegistry.h"

namespace MiniGame::Block {

void GameScore::Init(UIMiniGameBlockPuzzle* window) {
    ui = window;
}

void GameScore::ChangeScore(int n) {
    score += n;
    if (UIMiniGameBlockPuzzle* w = ui.Get()) w->SetScore(score);
}

// Nonzero additions go in one by one, so the window is given the subtotals as well as the final
// score.
void GameScore::ChangeScore(const ClearResult& result) {
    const auto additions = GameUtil::ClearAdditions(result);
    for (int n : additions)
        if (n != 0) ChangeScore(n);
}

REGISTER_COMPONENT(GameScore, GameScore) {}

}  // namespace MiniGame::Block
