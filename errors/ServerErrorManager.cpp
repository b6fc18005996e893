#include "errors/ServerErrorManager.h"

#include <fmt/format.h>

#include "model/ConfigGlobal.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"

RTErrorData ServerErrorManager::ErrorSaveDataToRuntimeData(const ErrorSaveData& errorSaveData) {
    RTErrorData out = CreateErrorData(errorSaveData.id);
    out.x = errorSaveData.x;
    out.y = errorSaveData.y;
    return out;
}

const std::optional<ConfigErrorData>& ServerErrorManager::GetConfigErrorData(int id) {
    auto it = _loadedConfigErrorData.find(id);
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
    return platform::Engine::Get().GetRandom().Range(1, total + 1);
}

void ServerErrorManager::LogMissingWindowKind(int id) {
    platform::Log::Error(fmt::format("no error kind ErrorData/{}", id));
}

void ServerErrorManager::Reset() {
    DestroyErrors();
    totalErrorScore = 0;
}
