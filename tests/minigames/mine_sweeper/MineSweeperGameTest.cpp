#include "minigames/mine_sweeper/MineSweeperGame.h"

#include <set>
#include <utility>
#include <vector>

#include "minigames/mine_sweeper/Board.h"
#include "platform/input/Camera.h"
#include "platform/twod/Tilemap.h"
#include "tests/support/EngineFixture.h"

using namespace MiniGame::MineSweeper;

namespace {

using Cells = std::set<std::pair<int, int>>;

// A game and its board on their own, seen by a camera that makes one world unit one pixel: cell (x, y)
// covers pixels [x * 32, x * 32 + 32) to the right of the screen centre and rows upwards from it.
class GameTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Instantiate("camera", R"({"components": [{"type": "Camera", "orthographicSize": 360}]})");
        platform::Node* node = Instantiate("game", R"({
            "components": [{"type": "MineSweeper.Game"}],
            "children": [{"name": "board", "components": [
                {"type": "Tilemap", "cellSize": [32, 32]},
                {"type": "MineSweeper.Board", "tileUnknown": "T/unknown", "tileEmpty": "T/empty",
                 "tileMine": "T/mine", "tileExploded": "T/exploded", "tileFlag": "T/flag",
                 "tileNum1": "T/1", "tileNum2": "T/2", "tileNum3": "T/3", "tileNum4": "T/4",
                 "tileNum5": "T/5", "tileNum6": "T/6", "tileNum7": "T/7", "tileNum8": "T/8"}]}]})");
        game = node->GetComponent<Game>();
        game->operation = Operation::MineSweep;
        Frames();
    }
    // A size by size grid with mines exactly at these cells, counted as a new game counts them.
    void Lay(int size, const Cells& mines) {
        game->SetSize(size, 0);
        for (auto [x, y] : mines) game->state[size_t(x)][size_t(y)].type = Cell::Type::Mine;
        game->CountNumbers();
        game->mineCount = game->flagCount = int(mines.size());
    }
    void Sweep(int x, int y) { game->Sweep(game->GetCell(x, y)); }
    void Flag(int x, int y) { game->Flag(game->GetCell(x, y)); }
    Cells Revealed() const {
        Cells out;
        for (auto& column : game->state)
            for (auto& c : column)
                if (c.revealed) out.insert({c.position.x, c.position.y});
        return out;
    }
    std::string Tile(int x, int y) const { return game->board->tilemap->GetTile({x, y}); }
    // The pixel (origin top-left) at the centre of a cell.
    static platform::Vec2 PixelOf(int x, int y) { return {640.f + x * 32 + 16, 360.f - (y * 32 + 16)}; }
    void TapCell(int x, int y) { Tap(PixelOf(x, y)); }

    Game* game = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Setting up

TEST_F(GameTest, ConstructionDefaultsAndBoardFound) {
    EXPECT_EQ(game->width, 16);
    EXPECT_EQ(game->height, 16);
    EXPECT_EQ(game->mineCount, 32);
    ASSERT_NE(game->board, nullptr);
    EXPECT_NE(game->board->tilemap, nullptr);
}

TEST_F(GameTest, TheSameSeedLaysTheSameMinesAndEverySizeGetsItsCount) {
    const std::pair<int, int> sizes[] = {{10, 16}, {10, 14}, {10, 12}, {10, 10}, {8, 6}, {6, 3}, {16, 32}};
    for (auto [size, mines] : sizes) {
        auto lay = [&] {
            engine->GetRandom().Seed(42);
            game->SetSize(size, mines);
            Cells out;
            for (auto& column : game->state)
                for (auto& c : column)
                    if (c.type == Cell::Type::Mine) out.insert({c.position.x, c.position.y});
            return out;
        };
        Cells first = lay();
        EXPECT_EQ(int(first.size()), mines) << size;
        EXPECT_EQ(lay(), first) << size;
        EXPECT_EQ(game->flagCount, mines);
        // Every other cell counts its eight neighbours, and only a count above 0 makes it a number.
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y) {
                Cell c = game->GetCell(x, y);
                EXPECT_EQ(c.position, (CellPosition{x, y, 0}));
                EXPECT_FALSE(c.revealed || c.flagged || c.exploded);
                if (c.type == Cell::Type::Mine) {
                    EXPECT_EQ(c.number, 0);
                    continue;
                }
                int n = 0;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) n += first.contains({x + dx, y + dy}) && (dx || dy);
                EXPECT_EQ(c.number, n);
                EXPECT_EQ(c.type, n > 0 ? Cell::Type::Number : Cell::Type::Empty);
                EXPECT_EQ(Tile(x, y), "T/unknown");
            }
    }
    // Other seeds lay other mines.
    engine->GetRandom().Seed(1);
    game->SetSize(10, 16);
    auto a = game->state;
    engine->GetRandom().Seed(2);
    game->SetSize(10, 16);
    EXPECT_NE(a, game->state);
}

TEST_F(GameTest, TooManyMinesAreCutToOneFewerThanTheCellsWithOneErrorLine) {
    struct Case {
        int size, mines, placed;
    };
    for (Case c : {Case{3, 9, 8}, Case{3, 50, 8}, Case{1, 1, 0}, Case{4, -2, 0}}) {
        errors.clear();
        game->SetSize(c.size, c.mines);
        EXPECT_EQ(game->mineCount, c.placed) << c.size << " " << c.mines;
        EXPECT_EQ(game->flagCount, c.placed);
        EXPECT_EQ(errors.size(), 1u);
        int mines = 0;
        for (auto& column : game->state)
            for (auto& cell : column) mines += cell.type == Cell::Type::Mine;
        EXPECT_EQ(mines, c.placed);
        // The restart of such a game says nothing more.
        game->NewGame();
        EXPECT_EQ(errors.size(), 1u);
    }
    // The fullest fit still leaves one safe cell to win with, however the draws fall.
    for (int seed = 0; seed < 20; ++seed) {
        engine->GetRandom().Seed(uint64_t(seed));
        game->SetSize(3, 8);
        int safe = 0;
        for (auto& column : game->state)
            for (auto& cell : column) safe += cell.type != Cell::Type::Mine;
        EXPECT_EQ(safe, 1);
    }
}

TEST_F(GameTest, SetSizeClearsTheOldTiles) {
    game->SetSize(10, 10);
    EXPECT_EQ(game->board->tilemap->TileCount(), 100u);
    game->SetSize(6, 3);
    EXPECT_EQ(game->board->tilemap->TileCount(), 36u);
    EXPECT_FALSE(game->board->tilemap->HasTile({7, 7}));
}

// ---------------------------------------------------------------------------------------------------
// The flood
//
//   y=3  1 1 . .        M mine; N the 2 at (1, 1): it touches the open area only at its corner (2, 2)
//   y=2  M 1 . .
//   y=1  1 N 1 1
//   y=0  . 1 M 1
//        x=0 1 2 3

const Cells kCornerMines = {{2, 0}, {0, 2}};

TEST_F(GameTest, FloodSpreadsThroughSidesOnlyAndCornerNumbersStayCovered) {
    Lay(4, kCornerMines);
    ASSERT_EQ(game->GetCell(1, 1).number, 2);
    Sweep(3, 3);
    Cells open = {{3, 3}, {2, 3}, {3, 2}, {2, 2}, {1, 3}, {1, 2}, {2, 1}, {3, 1}};
    EXPECT_EQ(Revealed(), open);
    EXPECT_FALSE(game->GetCell(1, 1).revealed);
    EXPECT_EQ(Tile(2, 2), "T/empty");
    EXPECT_EQ(Tile(1, 2), "T/1");
    EXPECT_EQ(Tile(1, 1), "T/unknown");
    EXPECT_EQ(game->sweepOperationCount, 1);
    EXPECT_FALSE(game->gameover);
}

TEST_F(GameTest, FlagsInTheFloodAreOpenedAndKeepTheirMarkAndTheCounter) {
    Lay(4, kCornerMines);
    Flag(3, 2);
    Flag(1, 2);
    EXPECT_EQ(game->flagCount, 0);
    Sweep(3, 3);
    for (auto [x, y] : {std::pair{3, 2}, std::pair{1, 2}}) {
        Cell c = game->GetCell(x, y);
        EXPECT_TRUE(c.revealed);
        EXPECT_TRUE(c.flagged);
    }
    EXPECT_EQ(Tile(3, 2), "T/empty");
    EXPECT_EQ(Tile(1, 2), "T/1");
    EXPECT_EQ(game->flagCount, 0);
}

TEST_F(GameTest, SweepsThatReachNothingDoNothingAndDoNotCount) {
    Lay(4, kCornerMines);
    Sweep(1, 2);  // a number: opens that cell alone
    EXPECT_EQ(Revealed(), (Cells{{1, 2}}));
    EXPECT_EQ(game->sweepOperationCount, 1);
    Flag(0, 0);
    auto before = game->state;
    Sweep(1, 2);          // uncovered number: its neighbours are not opened
    Sweep(0, 0);          // flagged
    game->Sweep(Cell{});  // outside the grid
    Flag(1, 2);           // flags go on covered cells only
    EXPECT_EQ(game->state, before);
    EXPECT_EQ(game->sweepOperationCount, 1);
    EXPECT_EQ(game->flagCount, 1);
    // Unflagged, the cell can be swept.
    Flag(0, 0);
    Sweep(0, 0);
    EXPECT_TRUE(game->GetCell(0, 0).revealed);
    EXPECT_EQ(game->sweepOperationCount, 2);
}

// ---------------------------------------------------------------------------------------------------
// Flags and the counter

TEST_F(GameTest, MoreFlagsThanMinesTakeTheCounterBelowZero) {
    game->SetSize(8, 6);
    int flagged = 0;
    for (int x = 0; x < 8 && flagged < 7; ++x, ++flagged) Flag(x, 0);
    EXPECT_EQ(game->flagCount, -1);
    EXPECT_EQ(Tile(0, 0), "T/flag");
    Flag(0, 0);
    EXPECT_EQ(game->flagCount, 0);
    EXPECT_EQ(Tile(0, 0), "T/unknown");
    EXPECT_EQ(game->sweepOperationCount, 0);
}

// ---------------------------------------------------------------------------------------------------
// Winning

TEST_F(GameTest, TheLastSafeCellWinsAndTheBoardShowsEverything) {
    Lay(4, kCornerMines);
    Flag(0, 0);  // a wrong flag on a safe cell must be lifted before it can be swept
    Sweep(3, 3);
    const std::pair<int, int> rest[] = {{0, 3}, {3, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (auto [x, y] : rest) {
        Sweep(x, y);
        EXPECT_FALSE(game->win);
    }
    Flag(0, 0);
    Sweep(0, 0);
    EXPECT_TRUE(game->win);
    EXPECT_TRUE(game->gameover);
    EXPECT_EQ(game->sweepOperationCount, 7);
    for (auto [x, y] : kCornerMines) {
        EXPECT_TRUE(game->GetCell(x, y).flagged);
        EXPECT_FALSE(game->GetCell(x, y).revealed);
        EXPECT_EQ(Tile(x, y), "T/mine");
    }
    EXPECT_EQ(Tile(1, 1), "T/2");
    EXPECT_EQ(Tile(3, 3), "T/empty");
}

TEST_F(GameTest, OneFloodCanWinAtOnce) {
    Lay(5, {{4, 4}});
    Sweep(0, 0);
    EXPECT_TRUE(game->win);
    EXPECT_EQ(game->sweepOperationCount, 1);
    EXPECT_EQ(Tile(4, 4), "T/mine");
    EXPECT_EQ(Tile(3, 3), "T/1");
}

// ---------------------------------------------------------------------------------------------------
// Explosions

TEST_F(GameTest, AMineExplodesAloneAndTheAdTurnsItIntoAFlag) {
    Lay(4, kCornerMines);
    Flag(3, 3);
    Sweep(2, 0);
    EXPECT_TRUE(game->gameover);
    EXPECT_TRUE(game->skipTouchOperation);
    EXPECT_EQ(game->sweepOperationCount, 1);
    EXPECT_EQ(game->explodeCell.position, (CellPosition{2, 0, 0}));
    EXPECT_FALSE(game->explodeCell.revealed || game->explodeCell.exploded);
    EXPECT_TRUE(game->GetCell(2, 0).exploded);
    EXPECT_EQ(Tile(2, 0), "T/exploded");
    EXPECT_EQ(Tile(0, 2), "T/unknown");  // the other mine stays hidden while the player chooses
    EXPECT_EQ(Tile(3, 3), "T/flag");

    game->WatchADStopExplode();
    Cell mine = game->GetCell(2, 0);
    EXPECT_TRUE(mine.flagged);
    EXPECT_FALSE(mine.revealed || mine.exploded);
    EXPECT_FALSE(game->gameover || game->skipTouchOperation);
    EXPECT_EQ(game->flagCount, 1);  // the ad's flag is not counted
    EXPECT_EQ(Tile(2, 0), "T/flag");
    Sweep(2, 0);  // a flag: nothing
    EXPECT_EQ(game->sweepOperationCount, 1);

    // The second mine, and this time the player gives up: every mine is shown.
    Sweep(0, 2);
    EXPECT_TRUE(game->skipTouchOperation);
    game->ProceedExplode();
    EXPECT_FALSE(game->skipTouchOperation);
    EXPECT_TRUE(game->gameover);
    EXPECT_FALSE(game->win);
    EXPECT_EQ(Tile(0, 2), "T/exploded");
    EXPECT_EQ(Tile(2, 0), "T/mine");
    EXPECT_EQ(Tile(1, 1), "T/unknown");
    // Neither answer means anything once the choice is made.
    auto after = game->state;
    game->WatchADStopExplode();
    game->ProceedExplode();
    EXPECT_EQ(game->state, after);
    EXPECT_TRUE(game->gameover);
}

// ---------------------------------------------------------------------------------------------------
// Touches

TEST_F(GameTest, TouchesSweepOrFlagTheCellUnderTheFinger) {
    Lay(4, kCornerMines);
    game->operation = Operation::PlaceFlag;
    TapCell(1, 1);
    EXPECT_TRUE(game->GetCell(1, 1).flagged);
    game->operation = Operation::MineSweep;
    TapCell(1, 2);
    EXPECT_EQ(Revealed(), (Cells{{1, 2}}));
    // Outside the grid, on every side: nothing.
    for (platform::Vec2 p :
         {PixelOf(-1, 0), PixelOf(4, 0), PixelOf(0, -1), PixelOf(0, 4), platform::Vec2{5, 5}})
        Tap(p);
    EXPECT_EQ(Revealed(), (Cells{{1, 2}}));
    EXPECT_EQ(game->sweepOperationCount, 1);
}

TEST_F(GameTest, ADragActsOnTheCellWhereItEndsAndACutOffTouchOnNone) {
    Lay(4, kCornerMines);
    auto& input = engine->Input();
    input.Push({platform::PointerEvent::Type::Down, PixelOf(0, 0), 0, true});
    Frames();
    for (int x = 0; x <= 3; ++x) {
        input.Push({platform::PointerEvent::Type::Move, PixelOf(x, 2), 0, true});
        Frames();
    }
    // A second finger during the drag is not a touch of its own.
    input.Push({platform::PointerEvent::Type::Down, PixelOf(1, 0), 1, true});
    input.Push({platform::PointerEvent::Type::Up, PixelOf(1, 0), 1, true});
    Frames();
    EXPECT_TRUE(Revealed().empty());
    input.Push({platform::PointerEvent::Type::Up, PixelOf(3, 1), 0, true});
    Frames();
    EXPECT_EQ(Revealed(), (Cells{{3, 1}}));

    input.Push({platform::PointerEvent::Type::Down, PixelOf(3, 0), 0, true});
    Frames();
    input.Push({platform::PointerEvent::Type::Cancel, PixelOf(3, 0), 0, false});
    Frames();
    EXPECT_EQ(Revealed(), (Cells{{3, 1}}));
    EXPECT_EQ(game->sweepOperationCount, 1);
}

TEST_F(GameTest, TouchesAreIgnoredWhileChoosingAndAfterTheEnd) {
    Lay(4, kCornerMines);
    TapCell(2, 0);  // boom
    ASSERT_TRUE(game->skipTouchOperation);
    auto during = game->state;
    TapCell(3, 3);
    game->operation = Operation::PlaceFlag;
    TapCell(1, 1);
    EXPECT_EQ(game->state, during);
    game->ProceedExplode();  // lost
    auto lost = game->state;
    TapCell(1, 1);
    game->operation = Operation::MineSweep;
    TapCell(3, 3);
    EXPECT_EQ(game->state, lost);

    Lay(5, {{4, 4}});
    TapCell(0, 0);  // won
    ASSERT_TRUE(game->win);
    auto won = game->state;
    game->operation = Operation::PlaceFlag;
    TapCell(4, 4);
    EXPECT_EQ(game->state, won);
    // A new game takes touches again.
    game->NewGame();
    TapCell(4, 4);
    EXPECT_TRUE(game->GetCell(4, 4).flagged);
}

}  // namespace
