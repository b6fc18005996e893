#pragma once
#include <optional>
#include <unordered_map>

#include "errors/ErrorWindowSet.h"
#include "model/ConfigErrorData.h"
#include "model/ErrorSaveData.h"
#include "model/RTErrorData.h"

// The server's open errors: the window set with the kinds "ErrorData/1" to "ErrorData/<totalErrors>",
// each asset read once, and the conversion of saved errors to live ones. It decides nothing about time
// or saving.
class ServerErrorManager final : public ErrorWindowSet {
public:
    // The saved error with the score its kind has now.
    RTErrorData ErrorSaveDataToRuntimeData(const ErrorSaveData& errorSaveData);
    // The kind "ErrorData/" + id, loaded once; nullopt (remembered too) when there is no such asset.
    const std::optional<ConfigErrorData>& GetConfigErrorData(int id);
    // Whether the kind has an asset.
    bool HasKind(int id) { return GetConfigErrorData(id).has_value(); }

    // DestroyErrors, then the open score is 0.
    void Reset();
    void StartServer() { totalErrorScore = 0; }

    // How many kinds have been looked up (each asset is read once).
    size_t LoadedKindCount() const { return _loadedConfigErrorData.size(); }

protected:
    const ConfigErrorData* Kind(int id) override;
    // Uniformly from 1 to ConfigGlobal::totalErrors.
    int RandomKindId() override;
    void LogMissingWindowKind(int id) override;

private:
    std::unordered_map<int, std::optional<ConfigErrorData>> _loadedConfigErrorData;
};
