/*
 * Lets a selected card onto an empty free cell only when no other card lies on it.
 */
#include "minigames/freecell/CellFree.h"

#include "minigames/freecell/Card.h"
#include "platform/resources/Template.h"

namespace MiniGame::FreeCell {

bool CellFree::Accepts(const Card& selected) const {
    return !selected.Child();
}

}  // namespace MiniGame::FreeCell

REGISTER_COMPONENT(FreeCellCellFree, MiniGame::FreeCell::CellFree) {}
