#include "model/DataPlayer.h"

#include <fmt/format.h>
#include <utility>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/services/AppInfo.h"

bool DataPlayer::InitData() {
    const std::string& appVersion = platform::AppInfo::Version();
    bool changed = false;
    if (joinVersion.empty()) {
        joinVersion = appVersion;
        changed = true;
    }
    if (currentVersion != appVersion) {
        currentVersion = appVersion;
        changed = true;
    }
    return changed;
}

nlohmann::ordered_json DataPlayer::ToJson() const {
    nlohmann::ordered_json j;
    j["joinVersion"] = joinVersion;
    j["currentVersion"] = currentVersion;
    return j;
}

DataPlayer DataPlayer::FromJson(const nlohmann::json& j) {
    DataPlayer out;
    for (auto [key, field] :
         {std::pair{"joinVersion", &out.joinVersion}, {"currentVersion", &out.currentVersion}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        // A version saved as a number (5, 2.35) is read as its text.
        if (std::optional<std::string> text = platform::Json::Text(*it))
            *field = std::move(*text);
        else
            platform::Log::Error(fmt::format("player.json: \"{}\" is not a text; it is ignored", key));
    }
    return out;
}
