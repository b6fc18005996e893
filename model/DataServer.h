#pragma once
#include <nlohmann/json.hpp>
#include <string>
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

    // Removes the first entry whose window is `errorControl`; nothing for a window without an entry (or
    // none). The caller saves.
    void RemoveErrorSaveData(const ErrorControl* errorControl);

    // The saved form: the fields above in order, `errors` as objects of `id`, `x`, `y`.
    nlohmann::ordered_json ToJson() const;
    // The state from its saved form (a JSON object); keys that are absent or of another type keep the values
    // of a fresh state made at `now`, and entries of `errors` that are not objects are left out.
    static DataServer FromJson(const nlohmann::json& j, platform::TimePoint now);
};
