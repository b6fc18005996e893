/*
 * Builds a mode's tuning from a JSON asset so that bad input costs log lines, not the game. Load
 * reads the asset and hands it to FromJson, which checks the numbers first and then turns each
 * entry of the kind list into an error kind through ReadKind. When the asset is missing, isn't an
 * object or yields no usable kind, DefaultErrorDatas supplies the list instead.
 */
#include "minigames/bug_rush/BugRushConfig.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "foundation/ConfigReader.h"
#include "model/ConfigGlobal.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace MiniGame::BugRush {

namespace {

// One entry of the kind list: the resource path of an error kind ("ErrorData/3") or the kind itself.
bool ReadKind(const nlohmann::json& entry, std::string_view source, size_t index, ConfigErrorData& out) {
    // A string is loaded as a resource path, while anything else is parsed in place; out is
    // written only on success, so a rejected entry leaves it untouched.
    if (entry.is_string()) {
        std::optional<ConfigErrorData> kind = ConfigErrorData::Load(entry.get<std::string>());
        if (!kind) {
            platform::Log::Error(fmt::format("BugRush config {}: error kind {} ({}) can't be loaded", source,
                                             index, entry.get<std::string>()));
            return false;
        }
        out = *kind;
        return true;
    }
    std::vector<std::string> faults;
    std::optional<ConfigErrorData> kind = ConfigErrorData::FromJson(entry, faults);
    if (!kind) {
        platform::Log::Error(
            fmt::format("BugRush config {}: error kind {}: {}", source, index, fmt::join(faults, "; ")));
        return false;
    }
    out = *kind;
    return true;
}

}  // namespace

std::vector<ConfigErrorData> BugRushConfig::DefaultErrorDatas() {
    std::vector<ConfigErrorData> out;
    // Without the global configuration the total is 0, the loop doesn't run and the list comes
    // back empty, so callers must cope with having no kinds.
    const int total = ConfigGlobal::Instance ? ConfigGlobal::Instance->totalErrors : 0;
    // Ids start at 1 but list indexes at 0: with a total of 3 and no ErrorData/2, the result holds
    // kinds 1 and 3 at indexes 0 and 1.
    for (int id = 1; id <= total; ++id)
        if (std::optional<ConfigErrorData> kind = ConfigErrorData::Load(fmt::format("ErrorData/{}", id)))
            out.push_back(*kind);
    return out;
}

BugRushConfig BugRushConfig::FromJson(const nlohmann::json& j, std::string_view source) {
    BugRushConfig config;
    if (!j.is_object()) {
        platform::Log::Error(
            fmt::format("BugRush config {} is not a JSON object; using the defaults", source));
        config.errorDatas = DefaultErrorDatas();
        return config;
    }
    // A number that is wrong keeps its default, and says so.
    std::vector<std::string> faults;
    // The reader writes its complaints into faults, which must therefore be declared first and is
    // logged only after the last field.
    ConfigReader r(j, faults);
    r.SayKeptValues();
    r.AtLeast("rate", 1, config.rate);
    r.AtLeast("maxNoErrorSec", 1, config.maxNoErrorSec);
    r.AtLeast("time2", 0, config.time2);
    r.AtLeast("time3", 0, config.time3);
    r.AtLeast("time5", 0, config.time5);
    r.AtLeast("time10", 0, config.time10);
    for (const std::string& fault : faults)
        platform::Log::Error(fmt::format("BugRush config {}: {}", source, fault));

    auto list = j.find("errorDatas");
    if (list != j.end() && list->is_array()) {
        for (size_t i = 0; i < list->size(); ++i) {
            ConfigErrorData kind;
            // A rejected entry leaves no gap: if entry 1 of 0 to 2 fails, entry 2 becomes error
            // index 1, though log lines keep counting by position in the JSON.
            if (ReadKind((*list)[i], source, i, kind)) config.errorDatas.push_back(std::move(kind));
        }
    }
    if (config.errorDatas.empty()) {
        // The end test has to come first, because the later ones dereference list.
        const char* why = list == j.end()     ? "has no 'errorDatas'"
                          : !list->is_array() ? "'errorDatas' is not a list"
                          : list->empty()     ? "'errorDatas' is empty"
                                              : "no entry of 'errorDatas' can be used";
        platform::Log::Error(
            fmt::format("BugRush config {} {}; using the server's error kinds", source, why));
        config.errorDatas = DefaultErrorDatas();
    }
    return config;
}

BugRushConfig BugRushConfig::Load(std::string_view resourcePath) {
    std::string error;
    std::optional<nlohmann::json> j = platform::Resources::LoadJson(resourcePath, &error);
    if (!j) {
        platform::Log::Error(
            error.empty()
                ? fmt::format("no BugRush config {}; using the defaults", resourcePath)
                : fmt::format("BugRush config {} is not JSON: {}; using the defaults", resourcePath, error));
        BugRushConfig config;
        config.errorDatas = DefaultErrorDatas();
        return config;
    }
    return FromJson(*j, resourcePath);
}

}  // namespace MiniGame::BugRush
