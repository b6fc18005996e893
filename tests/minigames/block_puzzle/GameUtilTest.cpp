/*
 * Checks the board rules of the block puzzle on plain grids, with no scene behind them: where a
 * piece may go, which groups of cells are full, and what a placement scores. Boards and pieces are
 * drawn as rows of text and turned into grids indexed by column first. A scoring check follows one
 * placement through: footprint, occupied marks, full groups, removal, then points with the combo
 * supplied by the caller. Each test builds its own board, so the tests share no changing state and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/block_puzzle/GameUtil.h"

using namespace MiniGame::Block;

namespace {
// Nine rows top to bottom, '#' occupied.
BoardCells Board(const std::vector<std::string>& rows) {
    // Starting from an all-free grid means that cells the picture doesn't mention stay free.
    BoardCells b{};
    // The text is read as rows[y][x] but stored as b[x][y], so the first index is the column and y
    // grows downwards.
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) b[x][y] = rows[y][x] == '#';
    return b;
}
// Builds a piece from its picture, drawn from the top left corner, and shifts it so that the aimed
// cell is its middle. For an even size the extra cell lies before the aimed one: a piece two cells
// tall aimed at (4, 8) covers rows 7 and 8.
BlockShape Centred(const std::vector<std::string>& rows) {
    BlockShape s{};
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) s[x][y] = rows[y][x] == '#';
    // The call below requires these two arguments; the tests don't read them.
    int w, h;
    BlockShapeOps::ResetDataToCenter(s, w, h);
    return s;
}
const std::string E = ".........";

// Places the piece and clears as a placement does; the points, with the combo given.
int PlaceAndScore(BoardCells& b, int x, int y, const BlockShape& piece, int combo,
                  ClearResult* out = nullptr) {
    auto points = GameUtil::GetPlacePoints(b, x, y, piece);
    // The expectation records the failure but doesn't stop the helper, so the return below keeps
    // the empty optional from being dereferenced. The -1 can't match a table score, as those are
    // all positive.
    EXPECT_TRUE(points);
    if (!points) return -1;
    for (auto& p : *points) b[p.x][p.y] = true;
    // The search must see the new cells already marked, and must finish before any cell is freed,
    // so that crossing groups are all found.
    ClearResult r = GameUtil::FindFullGroups(b);
    // A cell listed for two groups is set to false twice, which does no harm.
    for (auto& p : r.clearPoints) b[p.x][p.y] = false;
    // The search sees a single board and can't know about earlier clears, so the combo has to be
    // filled in before the points are worked out.
    r.comboClearCount = combo;
    if (out) *out = r;
    return static_cast<int>(points->size()) + GameUtil::ClearPoints(r);
}
}  // namespace

// Both indices run from 0 to 8, so 9 is already outside.
TEST(GameUtilTest, BoardBounds) {
    EXPECT_TRUE(GameUtil::InGameArea(0, 0));
    EXPECT_TRUE(GameUtil::InGameArea(8, 8));
    EXPECT_FALSE(GameUtil::InGameArea(-1, 4));
    EXPECT_FALSE(GameUtil::InGameArea(9, 4));
    EXPECT_FALSE(GameUtil::InGameArea(4, 9));
}

// The footprint lies around the aimed cell; a cell off the board or on a block refuses the whole piece.
TEST(GameUtilTest, FootprintAroundTheCentreCell) {
    BoardCells b = Board({"#........", E, E, E, E, E, E, E, E});
    const BlockShape bar = Centred({"###"});
    auto pts = GameUtil::GetPlacePoints(b, 4, 4, bar);
    ASSERT_TRUE(pts);
    // The comparison is exact, so the order of the points, left to right here, is part of what is
    // checked.
    EXPECT_EQ(*pts, (std::vector<Vector2Int>{{3, 4}, {4, 4}, {5, 4}}));
    EXPECT_FALSE(GameUtil::GetPlacePoints(b, 0, 4, bar));  // x = -1
    EXPECT_FALSE(GameUtil::GetPlacePoints(b, 8, 4, bar));  // x = 9
    EXPECT_FALSE(GameUtil::GetPlacePoints(b, 1, 0, bar));  // over the block at (0, 0)
    // Aimed one cell further right, the bar covers x = 1 to 3 and just misses the block.
    EXPECT_TRUE(GameUtil::CanPlace(b, 2, 0, bar));
}

TEST(GameUtilTest, FitsNowhere) {
    // Every second cell taken: singles fit, a pair does not.
    std::vector<std::string> rows;
    // The free cells are those where x + y is even. Two side by side cells always differ in that
    // parity, so no pair fits, while diagonal neighbours share it.
    for (int y = 0; y < 9; ++y) rows.push_back(y % 2 ? "#.#.#.#.#" : ".#.#.#.#.");
    const BoardCells b = Board(rows);
    EXPECT_TRUE(GameUtil::CanPlaceAnywhere(b, Centred({"#"})));
    EXPECT_FALSE(GameUtil::CanPlaceAnywhere(b, Centred({"##"})));
    EXPECT_FALSE(GameUtil::CanPlaceAnywhere(b, Centred({"#", "#"})));
    EXPECT_TRUE(GameUtil::CanPlaceAnywhere(b, Centred({"#.", ".#"})));
    // A piece whose only room is at the board's last cell is found there.
    BoardCells full{};
    for (auto& col : full) col.fill(true);
    // Only the very last cell is free, so a search that stopped one column or row short would miss
    // it.
    full[8][8] = false;
    EXPECT_TRUE(GameUtil::CanPlaceAnywhere(full, Centred({"#"})));
    full[8][8] = true;
    EXPECT_FALSE(GameUtil::CanPlaceAnywhere(full, Centred({"#"})));
}

// The table fills these fields by position, so their order must match its entries.
struct ClearCase {
    const char* what;
    std::vector<std::string> board;
    std::vector<std::string> piece;
    // The aimed cell, then the combo, which counts the current clear too: 2 means the second in a
    // row.
    int x, y, combo;
    int points;        // placed cells plus clear points
    int lines, areas;  // full lines (both ways) and sub-areas
    int leftOccupied;  // cells still occupied afterwards
};

class ClearTable : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearTable, ScoresCellsLinesSubAreasAndCombos) {
    const ClearCase& c = GetParam();
    BoardCells b = Board(c.board);
    ClearResult r;
    // This call changes the board, so it must come before the count of the cells left.
    EXPECT_EQ(PlaceAndScore(b, c.x, c.y, Centred(c.piece), c.combo, &r), c.points) << c.what;
    EXPECT_EQ(r.colClearCount + r.rowClearCount, c.lines) << c.what;
    EXPECT_EQ(r.areaClearCount, c.areas) << c.what;
    int left = 0;
    for (auto& col : b)
        for (bool v : col) left += v;
    EXPECT_EQ(left, c.leftOccupied) << c.what;
}

// Expected points are the placed cells, 9 for each full group, 10 for each line beyond the first,
// and 10 for each combo step beyond the first. The crossing case gives 3 + 9 + 9 + 10 = 31, with
// the shared cell counted in both lines, and a combo of 2 raises it to 41.
INSTANTIATE_TEST_SUITE_P(
    GameUtil, ClearTable,
    ::testing::Values(ClearCase{"nothing full", {E, E, E, E, E, E, E, E, E}, {"###"}, 4, 4, 0, 3, 0, 0, 3},
                      ClearCase{"one row by a piece of three",
                                {E, E, E, E, E, E, E, E, "###...###"},
                                {"###"},
                                4,
                                8,
                                0,
                                12,
                                1,
                                0,
                                0},
                      ClearCase{"a row and a column crossing",
                                {"....#....", "....#....", "....#....", "....#....", "###...###", "....#....",
                                 "....#....", "....#....", "....#...."},
                                {"###"},
                                4,
                                4,
                                0,
                                3 + 9 + 9 + 10,
                                2,
                                0,
                                0},
                      ClearCase{"two rows at once",
                                {E, E, E, E, E, E, E, "####.####", "####.####"},
                                {"#", "#"},
                                4,
                                8,
                                0,
                                2 + 18 + 10,
                                2,
                                0,
                                0},
                      ClearCase{"three rows at once",
                                {E, E, "####.####", "####.####", "####.####", E, E, E, E},
                                {"#", "#", "#"},
                                4,
                                3,
                                0,
                                3 + 27 + 20,
                                3,
                                0,
                                0},
                      ClearCase{"a sub-area and a row: no line bonus",
                                {E, E, E, E, E, E, "###......", "###......", "##.######"},
                                {"#"},
                                2,
                                8,
                                0,
                                1 + 9 + 9,
                                1,
                                1,
                                0},
                      ClearCase{"second clear in a row: +10",
                                {E, E, E, E, E, E, E, E, "###...###"},
                                {"###"},
                                4,
                                8,
                                2,
                                12 + 10,
                                1,
                                0,
                                0},
                      ClearCase{"third clear in a row: +20",
                                {E, E, E, E, E, E, E, E, "###...###"},
                                {"###"},
                                4,
                                8,
                                3,
                                12 + 20,
                                1,
                                0,
                                0},
                      ClearCase{"crossing lines with a combo",
                                {"....#....", "....#....", "....#....", "....#....", "###...###", "....#....",
                                 "....#....", "....#....", "....#...."},
                                {"###"},
                                4,
                                4,
                                2,
                                41,
                                2,
                                0,
                                0}));

// A cell in two full groups is listed once for each and removed once.
TEST(GameUtilTest, ClearPointsListSharedCellsTwice) {
    std::vector<std::string> rows(9, E);
    rows[0] = "#########";
    for (int y = 0; y < 9; ++y) rows[y][0] = '#';
    // Replacing these two whole rows keeps column 0 full, since both begin with a block, and
    // completes the top left sub-area.
    rows[1] = "###......";
    rows[2] = "###......";
    ClearResult r = GameUtil::FindFullGroups(Board(rows));
    EXPECT_EQ(r.areaClearCount, 1);
    EXPECT_EQ(r.colClearCount, 1);
    EXPECT_EQ(r.rowClearCount, 1);
    // Three groups of nine give 27 entries for 21 different cells; the corner (0, 0) belongs to
    // all three.
    EXPECT_EQ(r.clearPoints.size(), 27u);
    EXPECT_EQ(r.clearPoints.front(), Vector2Int(0, 0));  // sub-areas first
    EXPECT_EQ(r.clearPoints[9], Vector2Int(0, 0));       // then rows, in order of x
    EXPECT_EQ(r.clearPoints[18], Vector2Int(0, 0));      // then columns, in order of y
}
