/*
 * Drives the three offered pieces, whose slots count as taken or free by whether the piece's node
 * is active. NextRound fills all the slots, and SetBlockSetFTUE replaces the offer with a single
 * middle piece. A slot without a piece is skipped.
 */
#include "minigames/block_puzzle/RefreshArea.h"

#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace MiniGame::Block {

template <class V>
void RefreshArea::Fields(V& v) {
    if constexpr (V::kReads) {
        std::vector<BlockSet*> sets;
        v("blockSets", sets);
        // A wrong count is reported, and the loop's double bound keeps the copy inside both lists.
        if (sets.size() != blockSets.size()) v.Reader().Fail("blockSets must name three pieces");
        for (size_t i = 0; i < sets.size() && i < blockSets.size(); ++i) blockSets[i] = sets[i];
    } else {
        v("blockSets", std::vector<BlockSet*>(blockSets.begin(), blockSets.end()));
    }
}

DEFINE_TEMPLATE_FIELDS(RefreshArea);

// `i` must be 0 to 2; it isn't checked. This reads the node's own active flag, the one
// SetSlotShown sets.
bool RefreshArea::SlotShown(int i) const {
    return blockSets[i] && blockSets[i]->GetNode()->ActiveSelf();
}

void RefreshArea::SetSlotShown(int i, bool shown) {
    if (blockSets[i]) blockSets[i]->GetNode()->SetActive(shown);
}

void RefreshArea::Reset() {
    for (BlockSet* b : blockSets)
        if (b) b->HideBlocks();
}

void RefreshArea::NextRound() {
    for (int i = 0; i < 3; ++i) {
        SetSlotShown(i, true);
        if (blockSets[i]) blockSets[i]->Rand();
    }
}

void RefreshArea::SetBlockSetFTUE(const FTUEBlockSetData& data) {
    SetSlotShown(0, false);
    SetSlotShown(2, false);
    SetSlotShown(1, true);
    if (BlockSet* b = blockSets[1]) {
        // The old cells are hidden before the step's shape is set.
        b->HideBlocks();
        b->SetDataFTUE(data);
        b->SetCanPlaceToAnywhereQuiet(true);
        b->SetDark(false);
    }
}

REGISTER_COMPONENT(RefreshArea, RefreshArea) {}

}  // namespace MiniGame::Block
