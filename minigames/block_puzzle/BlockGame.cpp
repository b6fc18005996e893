/*
 * Ties one play scene's rules to the window that shows it, under a static Instance through which
 * other classes reach both. An Enter call stores the two references and starts the logic,
 * GameFailed and GameFailedRefreshRestart switch touch handling off and on in between, and
 * ExitGame lets go of both.
 */
#include "minigames/block_puzzle/BlockGame.h"

#include "minigames/block_puzzle/BlockGameOperation.h"
#include "minigames/block_puzzle/GameLogic.h"
#include "minigames/block_puzzle/GameRecord.h"
#include "minigames/block_puzzle/UIMiniGameBlockPuzzle.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace MiniGame::Block {

template <class V>
void Game::Fields(V& v) {
    v("gameRecord", gameRecord);
}

DEFINE_TEMPLATE_FIELDS(Game);

void Game::Awake() {
    Instance = this;
}

void Game::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Game::GameFailed() {
    if (GameOperation::Instance) GameOperation::Instance->isEnable = false;
    if (UIMiniGameBlockPuzzle* w = ui.Get()) w->GameFailed();
}

void Game::GameFailedRefreshRestart() {
    if (GameOperation::Instance) GameOperation::Instance->isEnable = true;
}

void Game::ExitGame() {
    // The window records the score while its play scene is still there.
    if (UIMiniGameBlockPuzzle* w = ui.Get()) w->Leave();
    if (GameLogic* logic = gameLogic.Get()) logic->GetNode()->Destroy();
    // With both references emptied, a second call finds nothing to leave or destroy.
    gameLogic = {};
    ui = {};
}

void Game::EnterGame(GameLogic* logic, UIMiniGameBlockPuzzle* window) {
    // Both references are stored before the start, so code run by GameStart can already reach them
    // through Instance.
    gameLogic = logic;
    ui = window;
    logic->GameStart(window);
}

void Game::EnterGameFTUE(GameLogic* logic, UIMiniGameBlockPuzzle* window) {
    gameLogic = logic;
    ui = window;
    logic->GameStartFTUE(window);
}

REGISTER_COMPONENT(BlockGame, Game) {}

}  // namespace MiniGame::Block
