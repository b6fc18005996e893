/*
 * Plays one mine-sweeping game, from dealing the grid to a win or an explosion. A lifted touch is
 * turned into a cell and passed to Sweep or Flag, which work on a copy, write it back with Store
 * and redraw the board. Hitting a mine sets both gameover and skipTouchOperation, which blocks
 * touches until ProceedExplode or WatchADStopExplode settles the choice. NewGame resets all of
 * this state and must run before touches can find a cell.
 */
#include "minigames/mine_sweeper/MineSweeperGame.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <utility>

#include "desk/GameContext.h"
#include "minigames/mine_sweeper/Board.h"
#include "minigames/mine_sweeper/FlagImageNum.h"
#include "minigames/mine_sweeper/UIMiniGameMineSweeper.h"
#include "platform/app/Engine.h"
#include "platform/core/Random.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/input/Camera.h"
#include "platform/input/TouchGestures.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/services/Assets.h"
#include "platform/twod/Tilemap.h"
#include "services/Analytics.h"

// Index of this file:
// [SECTION] Lifecycle and fields
// [SECTION] Dealing a board
// [SECTION] Cells and touches
// [SECTION] Flagging and sweeping
// [SECTION] Winning and losing
// [SECTION] Showing the board

namespace MiniGame::MineSweeper {

// ---------------------------------------------------------------------------------------------------
// Lifecycle

// [SECTION] Lifecycle and fields

void Game::Awake() {
    platform::Engine::Get().SetTargetFrameRate(60);
    auto boards = GetNode()->GetComponentsInChildren<Board>(true);
    board = boards.empty() ? nullptr : boards.front();
}

void Game::Start() {
    touchUp_ = platform::TouchGestures::Get().Subscribe(
        platform::TouchGesture::Phase::Up, [this](const platform::TouchGesture& g) { OnTouchUp(g); });
}

void Game::OnDestroy() {
    // The subscribed callback holds this object's pointer, so it must not outlive the object.
    touchUp_.Reset();
}

template <class V>
void Game::Fields(V& v) {
    v("width", width);
    v("height", height);
    v("mineCount", mineCount);
    v("touchArea", touchArea);
}

DEFINE_TEMPLATE_FIELDS(Game);

void Game::Describe(nlohmann::json& out) const {
    std::string shown, mines;
    // Rows count upwards on the grid, so the text starts at height - 1 to put the top row first.
    // Before the first deal GetCell yields Invalid records, which print as '#'.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            Cell c = GetCell(x, y);
            char ch = '#';
            if (win)
                ch = c.type == Cell::Type::Mine     ? '*'
                     : c.type == Cell::Type::Number ? char('0' + c.number)
                                                    : '.';
            else if (!c.revealed)
                ch = c.flagged ? 'F' : '#';
            else if (c.type == Cell::Type::Mine)
                ch = c.exploded ? 'X' : '*';
            else if (c.type == Cell::Type::Number)
                ch = char('0' + c.number);
            else
                ch = '.';
            shown += ch;
            mines += c.type == Cell::Type::Mine ? '*' : '.';
        }
        if (y > 0) shown += '/', mines += '/';
    }
    out["text"] = shown;
    out["mines"] = mines;
    // The order matters: gameover is also set while the player chooses, so "choosing" has to be
    // tested before "lost".
    out["state"] = win ? "won" : skipTouchOperation ? "choosing" : gameover ? "lost" : "playing";
    out["flagCount"] = flagCount;
    out["sweeps"] = sweepOperationCount;
}

// ---------------------------------------------------------------------------------------------------
// Setting up a game

// [SECTION] Dealing a board

void Game::SetSize(int size, int mines) {
    width = height = size;
    mineCount = mines;
    // Draw writes only the cells of the current grid, so going from 16 x 16 to a smaller size
    // would leave old tiles around the new one.
    if (board && board->tilemap) board->tilemap->ClearAllTiles();
    NewGame();
}

void Game::NewGame() {
    platform::Assets::ReleaseUnused();
    platform::Assets::CollectMemory();
    Analytics::EventMiniGameStartNew("mine");

    if (width < 0 || height < 0) {
        platform::Log::Error(
            fmt::format("mine sweeper grid {0} x {1} is not a grid; using 0 x 0", width, height));
        // Corrected before the sizes are multiplied and cast: a negative width cast to size_t
        // would ask for an enormous grid.
        width = height = 0;
    }
    const int cells = width * height;
    // A 16 x 16 grid takes at most 255 mines. The free cell this leaves is also what lets the
    // search in PlaceMines come to an end.
    const int most = cells > 0 ? cells - 1 : 0;  // one safe cell at least, so the game can be won
    if (mineCount > most || mineCount < 0) {
        int fitted = mineCount < 0 ? 0 : most;
        platform::Log::Error(fmt::format("mine sweeper: {0} mines do not fit a {1} x {2} grid; using {3}",
                                         mineCount, width, height, fitted));
        mineCount = fitted;
    }

    sweepOperationCount = 0;
    gameover = win = skipTouchOperation = false;
    explodeCell = Cell{};
    state.assign(size_t(width), std::vector<Cell>(size_t(height)));
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            Cell& cell = state[size_t(x)][size_t(y)];
            cell = Cell{};
            cell.position = {x, y, 0};
            cell.type = Cell::Type::Empty;
        }
    // Mines must be in place before the numbers are counted, and both before the board is drawn.
    PlaceMines();
    CountNumbers();
    Draw();
    flagCount = mineCount;
    ShowFlagCount();
}

// Each mine lands on a uniformly drawn cell, or on the next free one after it in reading order
// (column by column along a row, then the next row, wrapping to the first).
void Game::PlaceMines() {
    platform::Random& random = GameContext::Rng();
    for (int i = 0; i < mineCount; ++i) {
        int x = random.Range(0, width);
        int y = random.Range(0, height);
        // On a grid 3 wide and 2 high, a draw of the taken cell (2, 1) steps x past the edge to 0
        // and y past the top to 0, so the search goes on at (0, 0).
        while (state[size_t(x)][size_t(y)].type == Cell::Type::Mine) {
            if (++x >= width) {
                x = 0;
                if (++y >= height) y = 0;
            }
        }
        state[size_t(x)][size_t(y)].type = Cell::Type::Mine;
    }
}

void Game::CountNumbers() {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            Cell& cell = state[size_t(x)][size_t(y)];
            if (cell.type == Cell::Type::Mine) continue;
            int n = 0;
            // Neighbours beyond the edge come back as Invalid and count as no mine, so border
            // cells need no special case: a corner has three real neighbours.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if ((dx || dy) && GetCell(x + dx, y + dy).type == Cell::Type::Mine) ++n;
            cell.number = n;
            cell.type = n > 0 ? Cell::Type::Number : Cell::Type::Empty;
        }
}

// ---------------------------------------------------------------------------------------------------
// Touches

// [SECTION] Cells and touches

Cell Game::GetCell(int x, int y) const {
    // Bounds come from state itself, not from width and height, so this also holds while the grid
    // is still empty. The column is indexed only after x has passed.
    if (x < 0 || y < 0 || x >= int(state.size()) || y >= int(state[size_t(x)].size())) return Cell{};
    return state[size_t(x)][size_t(y)];
}

// GetCell hands out copies, so a changed cell has no effect on the grid until it is stored here.
void Game::Store(const Cell& cell) {
    const CellPosition& p = cell.position;
    if (p.x < 0 || p.y < 0 || p.x >= int(state.size()) || p.y >= int(state[size_t(p.x)].size())) return;
    state[size_t(p.x)][size_t(p.y)] = cell;
}

Cell Game::CellAtScreen(platform::Vec2 screenPoint) const {
    platform::Camera* camera = platform::Camera::Main();
    if (!camera || !board || !board->tilemap) return Cell{};
    platform::Vec2i c = board->tilemap->WorldToCell(camera->ScreenToWorld(screenPoint));
    return GetCell(c.x, c.y);
}

// Climbs from the node the press hit through its parents, so a press on a child of the area counts
// too. With no area set, every touch passes.
bool Game::TouchWentDownOnArea() const {
    platform::Node* area = touchArea.Get();
    if (!area) return true;
    for (platform::Node* n = platform::Engine::Get().Input().PressHitNode(); n; n = n->Parent())
        if (n == area) return true;
    return false;
}

void Game::OnTouchUp(const platform::TouchGesture& gesture) {
    if (gameover || skipTouchOperation || !IsActiveAndEnabled()) return;
    // A touch cut off by a lost focus was never lifted over a cell.
    if (gesture.cancelled || !TouchWentDownOnArea()) return;
    Cell touched = CellAtScreen(gesture.position);
    if (operation == Operation::MineSweep)
        Sweep(touched);
    else
        Flag(touched);
}

// [SECTION] Flagging and sweeping

void Game::Flag(const Cell& touched) {
    if (touched.type == Cell::Type::Invalid) return;
    if (GetCell(touched.position.x, touched.position.y).revealed) return;
    if (ui) ui->OnSweepOrFlag();
    // Read again after the window has been told, so the toggle starts from the cell as it is now
    // and not from the caller's copy.
    Cell cell = GetCell(touched.position.x, touched.position.y);
    // Setting a flag lowers the count and removing it raises it: 32 mines show 31 after one flag
    // and 32 once it is taken off.
    flagCount += cell.flagged ? 1 : -1;
    ShowFlagCount();
    cell.flagged = !cell.flagged;
    if (cell.flagged) platform::Audio::Play("mine_flag");
    Store(cell);
    Draw();
}

void Game::Sweep(const Cell& touched) {
    if (touched.type == Cell::Type::Invalid) return;
    Cell cell = GetCell(touched.position.x, touched.position.y);
    if (cell.flagged || cell.revealed || cell.type == Cell::Type::Invalid) return;
    if (ui) ui->OnSweepOrFlag();
    switch (cell.type) {
        case Cell::Type::Empty:
            Flood(cell.position.x, cell.position.y);
            CheckWin();
            break;
        case Cell::Type::Mine:
            // Saved before Explode marks the cell, so the copy is still covered and
            // WatchADStopExplode can put it back as it was.
            explodeCell = cell;
            if (ui) ui->PreFailedCheck();
            Explode(cell, false);
            skipTouchOperation = true;
            break;
        case Cell::Type::Number:
            cell.revealed = true;
            Store(cell);
            CheckWin();
            break;
        case Cell::Type::Invalid:
            break;
    }
    if (!win) Draw();  // a win keeps the win drawing
    ++sweepOperationCount;
}

// Opens the cell and, from an empty one, spreads left, right, down and up; only those four links carry
// the flood, so a number that touches the open area only at a corner stays covered. A flag in the way is
// opened and keeps its mark.
void Game::Flood(int startX, int startY) {
    // An explicit list takes the place of recursion, so a large open area cannot exhaust the call
    // stack.
    std::vector<std::pair<int, int>> pending{{startX, startY}};
    while (!pending.empty()) {
        auto [x, y] = pending.back();
        pending.pop_back();
        Cell cell = GetCell(x, y);
        // A cell can be listed several times by different neighbours; skipping revealed ones opens
        // each cell once and ends the loop.
        if (cell.revealed || cell.type == Cell::Type::Invalid || cell.type == Cell::Type::Mine) continue;
        cell.revealed = true;
        Store(cell);
        if (cell.type != Cell::Type::Empty) continue;
        // Taken last in, first out: left first, then right, below and above.
        pending.push_back({x, y + 1});
        pending.push_back({x, y - 1});
        pending.push_back({x + 1, y});
        pending.push_back({x - 1, y});
    }
}

// ---------------------------------------------------------------------------------------------------
// The end of a game

// [SECTION] Winning and losing

void Game::Explode(Cell cell, bool showAllMines) {
    // Runs at the hit with showAllMines false, and again with true if the player declines the ad.
    // Both passes play the sound and report the failure; only the second uncovers the other mines.
    gameover = true;
    platform::Audio::Play("mine_blast");
    cell.exploded = true;
    cell.revealed = true;
    Store(cell);
    if (ui) ui->GameFailed();
    if (!showAllMines) return;
    for (auto& column : state)
        for (Cell& c : column)
            if (c.type == Cell::Type::Mine) c.revealed = true;
}

// Flags play no part in winning: one covered cell that is not a mine is enough to return. After
// that the mines are flagged in the grid, and DrawWin shows them as mines.
void Game::CheckWin() {
    for (const auto& column : state)
        for (const Cell& c : column)
            if (c.type != Cell::Type::Mine && !c.revealed) return;
    gameover = true;
    win = true;
    for (auto& column : state)
        for (Cell& c : column)
            if (c.type == Cell::Type::Mine) c.flagged = true;
    if (board) board->DrawWin(state);
    if (ui) ui->GameWin();
}

void Game::ProceedExplode() {
    if (!skipTouchOperation) return;  // no explosion is waiting for the player's choice
    skipTouchOperation = false;
    Explode(explodeCell, true);
    Draw();
}

// Storing the saved copy overwrites the exploded, revealed cell with a covered one, now flagged so
// that a sweep on it is refused. Clearing both marks lets touches act again.
void Game::WatchADStopExplode() {
    if (!skipTouchOperation) return;
    explodeCell.flagged = true;
    Store(explodeCell);
    gameover = false;
    skipTouchOperation = false;
    Draw();
}

// [SECTION] Showing the board

void Game::Draw() {
    if (board) board->Draw(state);
}

void Game::ShowFlagCount() {
    // The window and its counter are both optional here; flagCount stays right without them.
    if (ui && ui->flagNum) ui->flagNum->SetNumber(flagCount);
}

namespace {
// Registers the type while static objects are set up, under the string name and not the class
// name.
[[maybe_unused]] const bool registered =
    platform::RegisterComponentType<Game>("MineSweeper.Game", [](platform::ComponentType<Game>&) {});
}

}  // namespace MiniGame::MineSweeper
