#include "minigames/bug_rush/BugRushErrorManager.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace MiniGame::BugRush {

BugRushErrorManager::BugRushErrorManager(const BugRushConfig& config, platform::Random& random)
    : config(&config), random_(&random) {}

const ConfigErrorData* BugRushErrorManager::Kind(int id) {
    if (id < 0 || size_t(id) >= config->errorDatas.size()) {
        platform::Log::Error(fmt::format("BugRush error {} is outside the mode's {} error kinds", id,
                                         config->errorDatas.size()));
        return nullptr;
    }
    return &config->errorDatas[size_t(id)];
}

int BugRushErrorManager::RandomKindId() {
    return random_->Range(0, int(config->errorDatas.size()));
}

}  // namespace MiniGame::BugRush
