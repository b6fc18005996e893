#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One kind of server error: a configuration asset ("ErrorData/" + id) authored by the designers.
struct ConfigErrorData {
    std::string desc;  // for the authors; the game does not read it
    // The resource path of the error's pop-up window template.
    std::string windowTemplate;
    // What the error adds to the server's total error score while its window is open.
    int errorScore = 0;
    std::vector<std::string> metaData;  // authoring data; the game does not read it

    // The asset at `resourcePath`; nullopt when there is none (quietly) or when it is not a record of this
    // shape (with one error line).
    static std::optional<ConfigErrorData> Load(std::string_view resourcePath);
    // The record from its JSON form; nullopt, with the reason in `error`, when a field has the wrong type.
    static std::optional<ConfigErrorData> FromJson(const nlohmann::json& j, std::vector<std::string>& errors);
};
