#pragma once
#include "minigames/freecell/Cell.h"

namespace MiniGame::FreeCell {

// A table column: takes the selected card with its whole chain when it is empty.
class CellTable : public Cell {
public:
    GamePosition GetPosition() const override { return GamePosition::Table; }

protected:
    bool Accepts(const Card& selected) const override;
};

}  // namespace MiniGame::FreeCell
