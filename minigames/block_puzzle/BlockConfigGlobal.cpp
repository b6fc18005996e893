/*
 * Publishes the designer-set catalogue size through a static Instance, set in Awake and withdrawn
 * in OnDestroy.
 */
#include "minigames/block_puzzle/BlockConfigGlobal.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace MiniGame::Block {

template <class V>
void ConfigGlobal::Fields(V& v) {
    v("totalRandSetCount", totalRandSetCount);
}

DEFINE_TEMPLATE_FIELDS(ConfigGlobal);

void ConfigGlobal::Awake() {
    Instance = this;
}

void ConfigGlobal::OnDestroy() {
    // A newer component may already have taken the place and must keep it.
    if (Instance == this) Instance = nullptr;
}

REGISTER_COMPONENT(BlockConfigGlobal, ConfigGlobal) {}

}  // namespace MiniGame::Block
