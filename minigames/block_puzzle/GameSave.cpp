/*
 * Deletes the leftover save file, after checking that it is there.
 */
#include "minigames/block_puzzle/GameSave.h"

#include "platform/services/DataFolder.h"

namespace MiniGame::Block {

void GameSave::Clear() {
    if (platform::DataFolder::Exists(FILE_PATH)) platform::DataFolder::Delete(FILE_PATH);
}

}  // namespace MiniGame::Block
