/*
 * Keeps the build's settings as one JSON object in a function-local static, filled on the first
 * lookup. The readers go through Find and check the type of what it returns, so an absent key and
 * a value of the wrong type both end in the fallback.
 */
#include "platform/resources/BuildSettings.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace platform::BuildSettings {
namespace {
struct State {
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};
State& GetState() {
    static State state;
    return state;
}

const nlohmann::json& Values() {
    State& s = GetState();
    if (s.loaded) return s.values;
    // Set before the attempt, so a missing or broken file is read and logged once, not at each
    // lookup.
    s.loaded = true;
    std::string error;
    auto j = Resources::LoadJson("settings", &error);
    if (j && j->is_object()) {
        s.values = std::move(*j);
    } else {
        // Every reader has a fallback, so a broken build still runs; the fault must show in the log.
        Log::Error(error.empty() ? "settings.json is missing or not an object"
                                 : fmt::format("settings.json is not valid JSON: {}", error));
        s.values = nlohmann::json::object();
    }
    return s.values;
}

const nlohmann::json* Find(std::string_view key) {
    const nlohmann::json& v = Values();
    auto it = v.find(std::string(key));
    return it == v.end() ? nullptr : &*it;
}
}  // namespace

std::string GetString(std::string_view key, std::string_view fallback) {
    const nlohmann::json* j = Find(key);
    return j && j->is_string() ? j->get<std::string>() : std::string(fallback);
}

double GetNumber(std::string_view key, double fallback) {
    const nlohmann::json* j = Find(key);
    return j && j->is_number() ? j->get<double>() : fallback;
}

const nlohmann::json& Group(std::string_view key) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json* j = Find(key);
    return j && j->is_object() ? *j : empty;
}

// The next lookup loads the file again. A reference that Group gave out earlier points into the
// values replaced here, so callers must ask for the group again.
void Reload() {
    GetState().loaded = false;
    GetState().values = nlohmann::json::object();
}

}  // namespace platform::BuildSettings
