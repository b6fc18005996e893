#pragma once
#include "minigames/freecell/Cell.h"

namespace MiniGame::FreeCell {

// A goal pile: built up by suit from the ace; an empty one takes only a single ace.
class CellGoal : public Cell {
public:
    GamePosition GetPosition() const override { return GamePosition::Goal; }

protected:
    bool Accepts(const Card& selected) const override;
};

}  // namespace MiniGame::FreeCell
