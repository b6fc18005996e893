#pragma once
#include <array>
#include <optional>
#include <vector>

#include "minigames/block_puzzle/BlockGameConst.h"
#include "minigames/block_puzzle/BlockShape.h"
#include "minigames/block_puzzle/ClearResult.h"
#include "minigames/block_puzzle/Vector2Int.h"

namespace MiniGame::Block {

// Which board cells are occupied, indexed [x][y].
using BoardCells = std::array<std::array<bool, GameConst::BlockRowCount>, GameConst::BlockColCount>;

// The rules that need nothing but the cells: bounds, footprints, fits, full groups and clear points.
class GameUtil {
public:
    static bool InGameArea(int x, int y) {
        return x >= 0 && x < GameConst::BlockColCount && y >= 0 && y < GameConst::BlockRowCount;
    }
    // The board cells the piece covers with its centre cell (2, 2) on (ax, ay), piece cells walked x outer,
    // y inner; nullopt when one is off the board or occupied.
    static std::optional<std::vector<Vector2Int>> GetPlacePoints(const BoardCells& board, int ax, int ay,
                                                                 const BlockShape& piece);
    static bool CanPlace(const BoardCells& board, int ax, int ay, const BlockShape& piece);
    // Whether some anchor on the board takes the piece (anchors x outer, y inner; stops at the first).
    static bool CanPlaceAnywhere(const BoardCells& board, const BlockShape& piece);
    // The full sub-areas, then horizontal lines, then vertical lines, as the board is now; nothing removed.
    static ClearResult FindFullGroups(const BoardCells& board);
    // The points added for a clear, one entry per separate addition in the order they are shown: line
    // cells, column cells, sub-area cells, the bonus for two or more lines, the combo bonus.
    static std::array<int, 5> ClearAdditions(const ClearResult& result);
    static int ClearPoints(const ClearResult& result);
};

}  // namespace MiniGame::Block
