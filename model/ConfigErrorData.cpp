#include "model/ConfigErrorData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "foundation/ConfigReader.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

std::optional<ConfigErrorData> ConfigErrorData::FromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // A kind with any field of the wrong shape is refused whole: its first fault says why.
    std::vector<std::string> faults;
    ConfigReader r(j, faults);
    ConfigErrorData out;
    r.Get("desc", out.desc);
    r.Get("windowTemplate", out.windowTemplate);
    r.Get("errorScore", out.errorScore);
    r.Get("metaData", out.metaData);
    if (!faults.empty()) {
        error = faults.front();
        return std::nullopt;
    }
    return out;
}

std::optional<ConfigErrorData> ConfigErrorData::Load(std::string_view resourcePath) {
    std::string error;
    std::optional<nlohmann::json> j = platform::Resources::LoadJson(resourcePath, &error);
    if (!j) {
        if (!error.empty())
            platform::Log::Error(fmt::format("error kind {} is not JSON: {}", resourcePath, error));
        return std::nullopt;
    }
    std::optional<ConfigErrorData> out = FromJson(*j, error);
    if (!out) platform::Log::Error(fmt::format("error kind {}: {}", resourcePath, error));
    return out;
}
