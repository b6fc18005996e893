/*
 * Accepts any selected chain, whatever its length or bottom card, into an empty column.
 */
#include "minigames/freecell/CellTable.h"

#include "platform/resources/Template.h"

namespace MiniGame::FreeCell {

bool CellTable::Accepts(const Card&) const {
    return true;
}

}  // namespace MiniGame::FreeCell

REGISTER_COMPONENT(FreeCellCellTable, MiniGame::FreeCell::CellTable) {}
