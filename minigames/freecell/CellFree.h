#pragma once
#include "minigames/freecell/Cell.h"

namespace MiniGame::FreeCell {

// A free cell: holds one single card.
class CellFree : public Cell {
public:
    GamePosition GetPosition() const override { return GamePosition::FreeCell; }

protected:
    bool Accepts(const Card& selected) const override;
};

}  // namespace MiniGame::FreeCell
