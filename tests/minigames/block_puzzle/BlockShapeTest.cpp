/*
 * Checks how piece shapes are centred in their 5 by 5 matrix, mirrored, and read from JSON
 * records. Shapes are written and compared as rows of text, with two helpers converting to and
 * from the matrix, which is indexed by x first and y second. The centring tests call the shape
 * operation directly, while the mirroring test goes through the piece's own preparation, which
 * mirrors and then centres.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "minigames/block_puzzle/BlockSet.h"
#include "minigames/block_puzzle/BlockShape.h"
#include "minigames/block_puzzle/ConfigBlockSet.h"

using namespace MiniGame::Block;

namespace {
// Rows top to bottom, '#' a cell, placed from the matrix's top-left corner shifted by (ox, oy).
BlockShape Shape(const std::vector<std::string>& rows, int ox = 0, int oy = 0) {
    // Starts with all cells false. Nothing checks the bounds, so the offset plus the drawing's
    // size must stay within 5 both ways.
    BlockShape s{};
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#') s[x + ox][y + oy] = true;
    return s;
}
// The reverse of Shape, without an offset: always five rows of five, so a failure prints as a
// picture. The indices swap because text is row first and the matrix is column first.
std::vector<std::string> Rows(const BlockShape& s) {
    std::vector<std::string> out(5, ".....");
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (s[x][y]) out[y][x] = '#';
    return out;
}
}  // namespace

// A single cell wherever it is configured ends on the aiming cell (2, 2).
TEST(BlockShapeTest, SingleCellEndsOnTheCentreFromEveryPlace) {
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            BlockShape s{};
            s[x][y] = true;
            // Started at -1, a value no shape can have, so the checks below fail if the call
            // leaves them unset.
            int w = -1, h = -1;
            BlockShapeOps::ResetDataToCenter(s, w, h);
            EXPECT_TRUE(s[2][2]) << x << "," << y;
            EXPECT_EQ(BlockShapeOps::CountBlocks(s), 1);
            EXPECT_EQ(w, 1);
            EXPECT_EQ(h, 1);
        }
}

struct CentringCase {
    const char* what;
    std::vector<std::string> rows;
    int ox, oy;
    std::vector<std::string> want;
    int width, height;
};

class CentringTable : public ::testing::TestWithParam<CentringCase> {};

// In both directions the shape ends up starting at (5 - span) / 2, rounded down. A span of 3
// starts at 1 and is truly centred; a span of 2 also starts at 1 and a span of 4 at 0, so the
// spare cell of an even span is left on the high side.
TEST_P(CentringTable, ShiftsOddSpansToTheMiddleAndEvenOnesLow) {
    const CentringCase& c = GetParam();
    BlockShape s = Shape(c.rows, c.ox, c.oy);
    int w = 0, h = 0;
    BlockShapeOps::ResetDataToCenter(s, w, h);
    EXPECT_EQ(Rows(s), c.want) << c.what;
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    BlockShape, CentringTable,
    ::testing::Values(
        CentringCase{
            "pair at x 3-4 of line 0", {"##"}, 3, 0, {".....", ".....", ".##..", ".....", "....."}, 2, 1},
        CentringCase{
            "bar of four at x 1-4", {"####"}, 1, 0, {".....", ".....", "####.", ".....", "....."}, 4, 1},
        CentringCase{"3 by 2 at the corner",
                     {"###", "###"},
                     0,
                     0,
                     {".....", ".###.", ".###.", ".....", "....."},
                     3,
                     2},
        CentringCase{
            "bar of five stays", {"#####"}, 0, 4, {".....", ".....", "#####", ".....", "....."}, 5, 1},
        CentringCase{"column of three low",
                     {"#", "#", "#"},
                     4,
                     2,
                     {".....", "..#..", "..#..", "..#..", "....."},
                     1,
                     3},
        CentringCase{"span of four down starts at 0",
                     {"#", "#", "#", "#"},
                     0,
                     1,
                     {"..#..", "..#..", "..#..", "..#..", "....."},
                     1,
                     4}));

// The four mirroring outcomes of an asymmetric shape, then centred; never a quarter turn.
TEST(BlockShapeTest, MirroringOutcomes) {
    // An L has no mirror symmetry, so the four outcomes all look different and a mixed-up one
    // can't pass.
    ConfigBlockSet l = ConfigBlockSet::FromShape(Shape({"#.", "#.", "##"}));
    const std::vector<std::vector<std::string>> want = {
        {".....", ".#...", ".#...", ".##..", "....."},  // 0: unchanged
        {".....", ".##..", ".#...", ".#...", "....."},  // 1: upside down
        {".....", "..#..", "..#..", ".##..", "....."},  // 2: left to right
        {".....", ".##..", "..#..", "..#..", "....."},  // 3: half turn
    };
    // The outcome number acts as two switches: 1 flips top to bottom, 2 flips left to right, and 3
    // does both, which equals a half turn. The size stays 2 by 3 throughout, where a quarter turn
    // would swap it.
    for (int m = 0; m < 4; ++m) {
        int w = 0, h = 0;
        EXPECT_EQ(Rows(BlockSet::Prepare(l, m, w, h)), want[m]) << "outcome " << m;
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 3);
    }
}

TEST(BlockShapeTest, RecordNeedsFiveLinesOfFiveAndOneCell) {
    std::vector<std::string> why;
    EXPECT_FALSE(ConfigBlockSet::FromJson(nlohmann::json::parse(R"({"line0":[true]})"), why));
    EXPECT_FALSE(why.empty());
    nlohmann::json empty;
    // The right form, five lines of five, but without a single cell, so it is refused for being
    // empty.
    for (int y = 0; y < 5; ++y) empty["line" + std::to_string(y)] = {false, false, false, false, false};
    EXPECT_FALSE(ConfigBlockSet::FromJson(empty, why));
    // One cell in the far corner is enough. ToShape keeps it at (4, 4), so reading a record does
    // not centre it.
    empty["line4"][4] = true;
    why.clear();
    auto ok = ConfigBlockSet::FromJson(empty, why);
    EXPECT_TRUE(why.empty());
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->ToShape()[4][4]);
}
