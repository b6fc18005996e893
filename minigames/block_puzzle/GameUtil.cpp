/*
 * Works out where a piece may go and what a full board area is worth, from the cells passed in and
 * without keeping state. A result of FindFullGroups feeds ClearAdditions, whose entries
 * ClearPoints adds up.
 */
#include "minigames/block_puzzle/GameUtil.h"

namespace MiniGame::Block {
namespace {
constexpr int N = GameConst::BlockSetConfigColRowCount;
constexpr int C = N / 2;  // the centre cell the player aims with
}  // namespace

std::optional<std::vector<Vector2Int>> GameUtil::GetPlacePoints(const BoardCells& board, int ax, int ay,
                                                                const BlockShape& piece) {
    // A piece without filled cells gives an empty list, not nullopt.
    std::vector<Vector2Int> points;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            if (!piece[i][j]) continue;
            // With C = 2, piece cell (0, 2) on anchor (4, 4) lands on board cell (2, 4).
            const int x = ax + i - C, y = ay + j - C;
            // The bounds test must come first: it keeps x and y from indexing outside the board.
            if (!InGameArea(x, y) || board[x][y]) return std::nullopt;
            points.emplace_back(x, y);
        }
    return points;
}

// The same test as in GetPlacePoints without building the list; the two must agree.
bool GameUtil::CanPlace(const BoardCells& board, int ax, int ay, const BlockShape& piece) {
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            if (!piece[i][j]) continue;
            const int x = ax + i - C, y = ay + j - C;
            if (!InGameArea(x, y) || board[x][y]) return false;
        }
    return true;
}

bool GameUtil::CanPlaceAnywhere(const BoardCells& board, const BlockShape& piece) {
    for (int x = 0; x < GameConst::BlockColCount; ++x)
        for (int y = 0; y < GameConst::BlockRowCount; ++y)
            if (CanPlace(board, x, y, piece)) return true;
    return false;
}

// A cell that lies in two full groups is listed twice in clearPoints and counted in both block
// counts. comboClearCount isn't set here, so it has to be filled in before ClearAdditions can give
// a combo bonus.
ClearResult GameUtil::FindFullGroups(const BoardCells& board) {
    constexpr int S = GameConst::SubAreaBlockCount;
    ClearResult r;
    for (int sx = 0; sx < GameConst::SubAreaColRowCount; ++sx)
        for (int sy = 0; sy < GameConst::SubAreaColRowCount; ++sy) {
            bool full = true;
            for (int i = 0; i < S && full; ++i)
                for (int j = 0; j < S && full; ++j) full = board[S * sx + i][S * sy + j];
            if (!full) continue;
            for (int i = 0; i < S; ++i)
                for (int j = 0; j < S; ++j) r.clearPoints.emplace_back(S * sx + i, S * sy + j);
            r.areaClearCount += 1;
            r.areaClearBlockCount += S * S;
        }
    for (int y = 0; y < GameConst::BlockRowCount; ++y) {
        bool full = true;
        for (int x = 0; x < GameConst::BlockColCount && full; ++x) full = board[x][y];
        if (!full) continue;
        // The "col" counters belong to lines of fixed y, the "row" counters to lines of fixed x.
        r.colClearCount += 1;
        for (int x = 0; x < GameConst::BlockColCount; ++x) r.clearPoints.emplace_back(x, y);
        r.colClearBlockCount += GameConst::BlockColCount;
    }
    for (int x = 0; x < GameConst::BlockColCount; ++x) {
        bool full = true;
        for (int y = 0; y < GameConst::BlockRowCount && full; ++y) full = board[x][y];
        if (!full) continue;
        r.rowClearCount += 1;
        for (int y = 0; y < GameConst::BlockRowCount; ++y) r.clearPoints.emplace_back(x, y);
        r.rowClearBlockCount += GameConst::BlockRowCount;
    }
    return r;
}

std::array<int, 5> GameUtil::ClearAdditions(const ClearResult& r) {
    const int lines = r.colClearCount + r.rowClearCount;
    // Full sub-areas don't count as lines. Two lines add 10 and three add 20; a combo count
    // follows the same steps.
    return {r.colClearBlockCount, r.rowClearBlockCount, r.areaClearBlockCount,
            lines >= 2 ? 10 * lines - 10 : 0, r.comboClearCount >= 2 ? 10 * r.comboClearCount - 10 : 0};
}

int GameUtil::ClearPoints(const ClearResult& r) {
    int sum = 0;
    for (int v : ClearAdditions(r)) sum += v;
    return sum;
}

}  // namespace MiniGame::Block
