#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ErrorSaveData.h"
#include "platform/core/Clock.h"

// The simulated server's saved state: "data_server.json". Moments are UTC texts to whole seconds.
class DataServer {
public:
    bool hasRecord = false;      // a server was started since the last reset
    bool serverStarted = false;  // the current server's start sequence finished
    std::string serverStartDate;
    std::string lastSolveDate;  // offline time up to here has been turned into errors
    bool isBlueScreen = false;  // crashed, and the blue screen was not dismissed yet
    std::string blueScreenDate;
    // The open errors, one per open error window, in the order the windows were made.
    std::vector<ErrorSaveData> errors;

    // A fresh state made at `now`: both dates are `now`.
    explicit DataServer(platform::TimePoint now);

    // Removes the first entry with that key; nothing for key 0 or a key no entry has. The caller saves.
    void RemoveErrorSaveData(std::uint64_t key);

    // The saved form: the fields above in order, `errors` as objects of `id`, `x`, `y`.
    nlohmann::ordered_json ToJson() const;
    // The state from its saved form (a JSON object); keys that are absent or of another type keep the values
    // of a fresh state made at `now`, and entries of `errors` that are not objects are left out.
    static DataServer FromJson(const nlohmann::json& j, platform::TimePoint now);
    // The state straight from the saved text, without ever holding the error list as a JSON tree: the
    // same state and the same lines as FromJson of the parsed text. nullopt, with the reason in `why`
    // and nothing logged, when the text can't be read as a JSON object (see Json::ParseShallow).
    static std::optional<DataServer> FromText(std::string_view text, platform::TimePoint now,
                                              std::string* why = nullptr);
};
