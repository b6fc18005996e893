/*
 * Maps a sub-area's child nodes to a 3 by 3 table of Grid pointers, which Init rebuilds from
 * scratch.
 */
#include "minigames/block_puzzle/BlockSubArea.h"

#include "platform/core/ComponentRegistry.h"

namespace MiniGame::Block {

void BlockSubArea::Init() {
    grids = {};
    platform::Node* node = GetNode();
    // Child 5, for example, goes to [2][1].
    for (size_t k = 0; k < 9 && k < node->ChildCount(); ++k)
        grids[k % 3][k / 3] = node->Child(k)->GetComponent<Grid>();
}

REGISTER_COMPONENT(BlockSubArea, BlockSubArea) {}

}  // namespace MiniGame::Block
