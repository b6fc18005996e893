/*
 * Turns an error kind's JSON asset into a record, or into nothing if its shape is wrong. Load
 * fetches the JSON and does the logging; FromJson only collects faults, so it can be used without
 * writing to the log. Callers never get a half-filled record.
 */
#include "model/ConfigErrorData.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "foundation/ConfigReader.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

std::optional<ConfigErrorData> ConfigErrorData::FromJson(const nlohmann::json& j,
                                                         std::vector<std::string>& errors) {
    // A kind with any field of the wrong shape is refused whole: its faults say why.
    ConfigReader r(j, errors);
    if (!r.IsRecord()) {
        r.Fail("not a JSON object");
        return std::nullopt;
    }
    ConfigErrorData out;
    r.Get("desc", out.desc);
    r.Get("windowTemplate", out.windowTemplate);
    r.Get("errorScore", out.errorScore);
    r.Get("metaData", out.metaData);
    // Checked after all four reads, so one attempt can report several bad fields together.
    if (r.Faults() > 0) return std::nullopt;
    return out;
}

std::optional<ConfigErrorData> ConfigErrorData::Load(std::string_view resourcePath) {
    std::string error;
    std::optional<nlohmann::json> j = platform::Resources::LoadJson(resourcePath, &error);
    if (!j) {
        // An empty reason means there is no such asset, which is not an error here.
        if (!error.empty())
            platform::Log::Error(fmt::format("error kind {} is not JSON: {}", resourcePath, error));
        return std::nullopt;
    }
    std::vector<std::string> faults;
    std::optional<ConfigErrorData> out = FromJson(*j, faults);
    if (!out) platform::Log::Error(fmt::format("error kind {}: {}", resourcePath, fmt::join(faults, "; ")));
    return out;
}
