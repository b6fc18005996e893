/*
 * Turns the mine grid into tile pictures. Draw asks TileFor for the picture play shows, while
 * DrawWin goes by cell type alone; both write each cell at its own stored position and do nothing
 * without a tile map. The board keeps no copy of the grid, so a changed cell shows only after the
 * next draw.
 */
#include "minigames/mine_sweeper/Board.h"

#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/twod/Tilemap.h"

namespace MiniGame::MineSweeper {

void Board::Awake() {
    tilemap = GetComponent<platform::Tilemap>();
}

const std::string& Board::NumberTile(int number) const {
    const std::string* tiles[] = {&tileNum1, &tileNum2, &tileNum3, &tileNum4,
                                  &tileNum5, &tileNum6, &tileNum7, &tileNum8};
    if (number < 1 || number > 8) return tileEmpty;
    return *tiles[number - 1];
}

const std::string& Board::TileFor(const Cell& cell) const {
    // Covered is tested first, so the flag counts only while the cell is covered; an opened cell
    // that kept its mark shows its content.
    if (!cell.revealed) return cell.flagged ? tileFlag : tileUnknown;
    switch (cell.type) {
        case Cell::Type::Number:
            return NumberTile(cell.number);
        case Cell::Type::Mine:
            return cell.exploded ? tileExploded : tileMine;
        default:
            return tileEmpty;
    }
}

void Board::Draw(const Grid& state) {
    if (!tilemap) return;
    for (const auto& column : state)
        for (const Cell& cell : column) tilemap->SetTile({cell.position.x, cell.position.y}, TileFor(cell));
}

void Board::DrawWin(const Grid& state) {
    if (!tilemap) return;
    for (const auto& column : state)
        for (const Cell& cell : column) {
            // Flags and the revealed mark are ignored, since a win leaves the mines covered and
            // flagged in the grid.
            const std::string& tile = cell.type == Cell::Type::Mine     ? tileMine
                                      : cell.type == Cell::Type::Number ? NumberTile(cell.number)
                                                                        : tileEmpty;
            tilemap->SetTile({cell.position.x, cell.position.y}, tile);
        }
}

template <class V>
void Board::Fields(V& v) {
    v("tileUnknown", tileUnknown);
    v("tileEmpty", tileEmpty);
    v("tileMine", tileMine);
    v("tileExploded", tileExploded);
    v("tileFlag", tileFlag);
    std::string* numbers[] = {&tileNum1, &tileNum2, &tileNum3, &tileNum4,
                              &tileNum5, &tileNum6, &tileNum7, &tileNum8};
    // Keys count from 1 and the array from 0: i = 0 binds "tileNum1" to tileNum1.
    for (int i = 0; i < 8; ++i) v(("tileNum" + std::to_string(i + 1)).c_str(), *numbers[i]);
}

DEFINE_TEMPLATE_FIELDS(Board);

namespace {
[[maybe_unused]] const bool registered =
    platform::RegisterComponentType<Board>("MineSweeper.Board", [](platform::ComponentType<Board>&) {});
}

}  // namespace MiniGame::MineSweeper
