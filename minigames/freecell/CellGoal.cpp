/*
 * Judges only a pile's first card, a lone ace; Cell::OnTouch turns down piles already holding
 * cards.
 */
#include "minigames/freecell/CellGoal.h"

#include "minigames/freecell/Card.h"
#include "platform/resources/Template.h"

namespace MiniGame::FreeCell {

bool CellGoal::Accepts(const Card& selected) const {
    return !selected.Child() && selected.value == 1;
}

}  // namespace MiniGame::FreeCell

REGISTER_COMPONENT(FreeCellCellGoal, MiniGame::FreeCell::CellGoal) {}
