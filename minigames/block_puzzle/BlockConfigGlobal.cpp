#include "minigames/block_puzzle/BlockConfigGlobal.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/resources/Template.h"

namespace MiniGame::Block {

void ConfigGlobal::Read(platform::TemplateReader& r) {
    r.Get("totalRandSetCount", totalRandSetCount);
}

void ConfigGlobal::Write(platform::TemplateWriter& w) const {
    w.Set("totalRandSetCount", totalRandSetCount);
}

void ConfigGlobal::Awake() {
    Instance = this;
}

void ConfigGlobal::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

REGISTER_COMPONENT(BlockConfigGlobal, ConfigGlobal) {}

}  // namespace MiniGame::Block
