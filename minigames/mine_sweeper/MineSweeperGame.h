#pragma once
#include <vector>

#include "minigames/mine_sweeper/MineCell.h"
#include "minigames/mine_sweeper/Operation.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace platform {
struct TouchGesture;
}

namespace MiniGame::MineSweeper {

class Board;
class UIMiniGameMineSweeper;

// The rules of one mine-sweeping game on a square grid: placing the mines, sweeping and flagging cells,
// the flood that opens empty areas, the explosion that an ad may undo, and the win.
class Game : public platform::Component {
public:
    int width = 16;
    int height = 16;
    int mineCount = 32;
    Operation operation = Operation::PlaceFlag;
    // The window that holds the game (an ancestor, so it outlives it); set before the first game.
    UIMiniGameMineSweeper* ui = nullptr;
    // Sweeps in this game that reached a real, covered, unflagged cell.
    int sweepOperationCount = 0;
    Board* board = nullptr;                // among the game's children, found when the game is created
    std::vector<std::vector<Cell>> state;  // indexed by column x, then row y
    bool gameover = false;
    bool win = false;
    int flagCount = 0;  // mines minus flags placed; below 0 when there are more flags than mines
    Cell explodeCell;   // the mine that exploded, as it was just before
    bool skipTouchOperation = false;  // while the player chooses between the explosion and the ad
    // Optional, designer-set: the UI area a touch must go down on (the grid's field), so that a touch
    // on anything lying in front of the grid (another window, the explosion panel) leaves it alone.
    platform::Ref<platform::Node> touchArea;

    // A new game with the current size: mines placed at once, numbers counted, every cell covered.
    void NewGame();
    // A size by size grid holding mineCount mines (at most one fewer than the cells), then NewGame.
    void SetSize(int size, int mineCount);
    // The player declined the ad: the pending explosion happens and every mine is shown.
    void ProceedExplode();
    // The player watched the ad: the mine is covered again, flagged, and play goes on.
    void WatchADStopExplode();
    // The touch-gesture library's touch-up: a sweep or a flag at the touch, while touches act.
    void OnTouchUp(const platform::TouchGesture& gesture);

    // The cell at column x, row y; the all-zero Invalid record outside the grid.
    Cell GetCell(int x, int y) const;
    // The grid cell under a screen point (pixels, origin bottom-left) through the main camera.
    Cell CellAtScreen(platform::Vec2 screenPoint) const;
    // What a touch does on that cell in each operation.
    void Flag(const Cell& touched);
    void Sweep(const Cell& touched);
    // Gives every cell that is not a mine its count of neighbouring mines (a number above 0 makes it a
    // Number, else it is Empty).
    void CountNumbers();

    TEMPLATE_FIELDS;
    // For automation: "text" is the grid as the board shows it, top row first, rows joined by "/"
    // ('#' covered, 'F' flag, '.' open, '1'-'8', '*' mine, 'X' exploded mine); "mines" is where the
    // mines are ('*') in the same form; "state" is playing, choosing, lost or won.
    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlaceMines();
    void Store(const Cell& cell);
    void Flood(int x, int y);
    void Explode(Cell cell, bool showAllMines);
    void CheckWin();
    void Draw();
    using platform::Component::Draw;
    void ShowFlagCount();
    bool TouchWentDownOnArea() const;

    platform::Subscription touchUp_;
};

}  // namespace MiniGame::MineSweeper
