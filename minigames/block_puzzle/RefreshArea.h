#pragma once
#include <array>

#include "minigames/block_puzzle/BlockSet.h"

namespace MiniGame::Block {

// The offer area: three slots, each a piece whose node is shown while the slot holds it.
class RefreshArea : public platform::Component {
public:
    std::array<BlockSet*, 3> blockSets{};  // designer-set

    bool SlotShown(int i) const;
    void SetSlotShown(int i, bool shown);
    // Hides every piece's cells; the slots keep their shown state.
    void Reset();
    // Shows all three slots and gives each piece a new shape, slot 0 first.
    void NextRound();
    // The tutorial's offer: only the middle slot, with the step's shape.
    void SetBlockSetFTUE(const FTUEBlockSetData& data);

    TEMPLATE_FIELDS;
};

}  // namespace MiniGame::Block
