#pragma once
#include <nlohmann/json.hpp>
#include <string>

// The player's version history: "player.json".
class DataPlayer {
public:
    std::string joinVersion;     // the app version of the first launch
    std::string currentVersion;  // the app version of the latest launch

    // Brings both versions up to the running app's version where needed, and saves through Data::Instance
    // only when one of them changed.
    void InitData();

    nlohmann::ordered_json ToJson() const;
    // From the saved form (a JSON object); absent keys or keys of another type stay empty.
    static DataPlayer FromJson(const nlohmann::json& j);
};
