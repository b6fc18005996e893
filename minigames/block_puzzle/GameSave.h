#pragma once

namespace MiniGame::Block {

// The name of a saved game of older versions; it is only ever deleted.
class GameSave {
public:
    static constexpr const char* FILE_PATH = "save.txt";
    static void Clear();
};

}  // namespace MiniGame::Block
