#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "model/ConfigErrorData.h"

namespace MiniGame::BugRush {

// The tuning of one BugRush mode, a configuration asset at "Config/MiniGame/BugRush/" + the mode's name.
struct BugRushConfig {
    // Each 0.1-second error tick brings an error with a chance of 1 in `rate`.
    int rate = 10;
    // The longest stretch of scaled time without a new error, in seconds.
    int maxNoErrorSec = 3;
    // Unlimited game: the play time (real seconds) after which the speed factor becomes 2, 3, 5 and 10.
    int time2 = 40;
    int time3 = 80;
    int time5 = 140;
    int time10 = 200;
    // The error kinds this mode draws from; an error of the game is an index into this list.
    std::vector<ConfigErrorData> errorDatas;

    // The asset at `resourcePath`. A missing asset, a field of the wrong type or a value that can't work
    // (a rate below 1, a stretch without errors below 1 second, a negative time, no error kinds) is logged,
    // one line each, and replaced by its default; the default kinds are the server's own (ErrorData/1 to
    // ErrorData/totalErrors).
    static BugRushConfig Load(std::string_view resourcePath);
    // The same from the asset's JSON form; `source` names it in the log lines.
    static BugRushConfig FromJson(const nlohmann::json& j, std::string_view source);
    // The server's error kinds, in id order; those without an asset are left out.
    static std::vector<ConfigErrorData> DefaultErrorDatas();
};

}  // namespace MiniGame::BugRush
