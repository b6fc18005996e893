#include "model/ConfigErrorData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

std::optional<ConfigErrorData> ConfigErrorData::FromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    ConfigErrorData out;
    auto text = [&](const char* key, std::string& field) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_string()) {
            error = fmt::format("'{}' is not a text", key);
            return false;
        }
        field = it->get<std::string>();
        return true;
    };
    if (!text("desc", out.desc) || !text("windowTemplate", out.windowTemplate)) return std::nullopt;
    if (auto it = j.find("errorScore"); it != j.end()) {
        if (!it->is_number_integer() || *it < INT32_MIN || *it > INT32_MAX) {
            error = "'errorScore' is not a whole number";
            return std::nullopt;
        }
        out.errorScore = it->get<int>();
    }
    if (auto it = j.find("metaData"); it != j.end()) {
        if (!it->is_array()) {
            error = "'metaData' is not a list";
            return std::nullopt;
        }
        for (const auto& item : *it) {
            if (!item.is_string()) {
                error = "'metaData' holds something other than texts";
                return std::nullopt;
            }
            out.metaData.push_back(item.get<std::string>());
        }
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
