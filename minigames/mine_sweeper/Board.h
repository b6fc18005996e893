#pragma once
#include <string>
#include <vector>

#include "minigames/mine_sweeper/MineCell.h"
#include "platform/core/Component.h"

namespace platform {
class Tilemap;
}

namespace MiniGame::MineSweeper {

// Draws the grid onto the tile map on its own node, one tile picture per cell.
class Board : public platform::Component {
public:
    using Grid = std::vector<std::vector<Cell>>;  // indexed by column x, then row y

    platform::Tilemap* tilemap = nullptr;  // on this node, found when the board is created
    // Tile pictures ("Atlas/name"), designer-set.
    std::string tileUnknown, tileEmpty, tileMine, tileExploded, tileFlag;
    std::string tileNum1, tileNum2, tileNum3, tileNum4, tileNum5, tileNum6, tileNum7, tileNum8;

    // Every cell as play shows it: covered cells as covered or flagged, uncovered ones as what they hold.
    void Draw(const Grid& state);
    using platform::Component::Draw;  // the board draws through its tile map, not by itself
    // Every cell uncovered, mines as mines, whatever was covered or flagged.
    void DrawWin(const Grid& state);

    // The picture that play shows for a cell.
    const std::string& TileFor(const Cell& cell) const;
    // The picture for a number from 1 to 8 (the empty tile for anything else).
    const std::string& NumberTile(int number) const;

    TEMPLATE_FIELDS;

protected:
    void Awake() override;
};

}  // namespace MiniGame::MineSweeper
