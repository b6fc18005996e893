/*
 * Supplies the server's error kinds from numbered assets and turns saved errors into live ones.
 * Kind goes through GetConfigErrorData, which checks the id, loads the kind on first use and
 * remembers the result. Reset clears the windows and the open score but keeps the loaded kinds.
 */
#include "errors/ServerErrorManager.h"

#include <fmt/format.h>

#include "desk/GameContext.h"
#include "model/ConfigGlobal.h"
#include "platform/core/Random.h"
#include "platform/core/Log.h"

RTErrorData ServerErrorManager::ErrorSaveDataToRuntimeData(const ErrorSaveData& errorSaveData) {
    RTErrorData out = CreateErrorData(errorSaveData.id);
    out.x = errorSaveData.x;
    out.y = errorSaveData.y;
    return out;
}

const std::optional<ConfigErrorData>& ServerErrorManager::GetConfigErrorData(int id) {
    // Only the configured ids are looked up: a saved file full of made-up ids costs no lookups.
    static const std::optional<ConfigErrorData> none;
    // Ids run from 1 to totalErrors; without a configuration only the lower limit is checked.
    if (id < 1 || (ConfigGlobal::Instance && id > ConfigGlobal::Instance->totalErrors)) return none;
    auto it = _loadedConfigErrorData.find(id);
    // A failed load is stored as an empty optional, so a missing asset is tried once. References
    // into the map stay valid as it grows.
    if (it == _loadedConfigErrorData.end())
        it = _loadedConfigErrorData.emplace(id, ConfigErrorData::Load(fmt::format("ErrorData/{}", id))).first;
    return it->second;
}

const ConfigErrorData* ServerErrorManager::Kind(int id) {
    const auto& kind = GetConfigErrorData(id);
    return kind ? &*kind : nullptr;
}

int ServerErrorManager::RandomKindId() {
    const int total = ConfigGlobal::Instance ? ConfigGlobal::Instance->totalErrors : 0;
    // The upper bound is exclusive, hence the + 1: a total of 5 gives 1 to 5.
    return GameContext::Rng().Range(1, total + 1);
}

void ServerErrorManager::LogMissingWindowKind(int id) {
    platform::Log::Error(fmt::format("no error kind ErrorData/{}", id));
}

void ServerErrorManager::Reset() {
    DestroyErrors();
    totalErrorScore = 0;
}
