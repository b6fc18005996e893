/*
 * Registers the marker classes Grid and Block as BlockGrid and BlockBlock.
 */
#include "minigames/block_puzzle/Grid.h"

#include "platform/core/ComponentRegistry.h"

namespace MiniGame::Block {

REGISTER_COMPONENT(BlockGrid, Grid) {}
REGISTER_COMPONENT(BlockBlock, Block) {}

}  // namespace MiniGame::Block
