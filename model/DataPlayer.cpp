/*
 * Keeps the first and the latest app version and converts them to and from JSON. InitData fills in
 * what loading left empty and saves at most once.
 */
#include "model/DataPlayer.h"

#include "model/Data.h"
#include "platform/services/AppInfo.h"

void DataPlayer::InitData() {
    const std::string& appVersion = platform::AppInfo::Version();
    bool changed = false;
    // Filled only when empty: joined at "1.0" and now running "1.2", the player keeps "1.0" here
    // and gets "1.2" below.
    if (joinVersion.empty()) {
        joinVersion = appVersion;
        changed = true;
    }
    // Compares for difference, not order, so going back to an older version is recorded too.
    if (currentVersion != appVersion) {
        currentVersion = appVersion;
        changed = true;
    }
    if (changed && Data::Instance) Data::Instance->SaveDataPlayer();
}

nlohmann::ordered_json DataPlayer::ToJson() const {
    nlohmann::ordered_json j;
    j["joinVersion"] = joinVersion;
    j["currentVersion"] = currentVersion;
    return j;
}

DataPlayer DataPlayer::FromJson(const nlohmann::json& j) {
    DataPlayer out;
    if (auto it = j.find("joinVersion"); it != j.end() && it->is_string())
        out.joinVersion = it->get<std::string>();
    if (auto it = j.find("currentVersion"); it != j.end() && it->is_string())
        out.currentVersion = it->get<std::string>();
    return out;
}
