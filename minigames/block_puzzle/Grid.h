#pragma once
#include "platform/core/Component.h"

namespace MiniGame::Block {

// Marks a board cell's anchor; a placed block's picture is made as its child.
class Grid : public platform::Component {};

// Marks a placed block's picture.
class Block : public platform::Component {};

}  // namespace MiniGame::Block
