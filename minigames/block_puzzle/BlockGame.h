#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MiniGame::Block {

class GameLogic;
class GameRecord;
class UIMiniGameBlockPuzzle;

// The hub through which the block puzzle's window, rules, touch handling and records find each other.
class Game : public platform::Component {
public:
    static inline Game* Instance = nullptr;

    platform::Ref<GameLogic> gameLogic;  // the current play scene's rules, or none
    GameRecord* gameRecord = nullptr;    // designer-set
    platform::Ref<UIMiniGameBlockPuzzle> ui;

    // Touches off; the window shows the lost game.
    void GameFailed();
    // Touches on again: the lost game goes on.
    void GameFailedRefreshRestart();
    // Records the score, destroys the play scene and the window, then tells the mini-game manager.
    void ExitGame();
    void EnterGame(GameLogic* logic, UIMiniGameBlockPuzzle* window);
    void EnterGameFTUE(GameLogic* logic, UIMiniGameBlockPuzzle* window);

    TEMPLATE_FIELDS;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace MiniGame::Block
