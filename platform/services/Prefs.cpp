/*
 * Keeps the preferences as one JSON object in memory and writes the whole of it to disk after a
 * change. Access goes through Values, which loads the file on first use, so callers need no setup
 * call. The setters skip the write when the same value is already stored. Nothing here takes a
 * lock, so calls must not overlap across threads.
 */
#include "platform/services/Prefs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"

namespace platform::Prefs {
namespace {
constexpr const char* kFile = "prefs.json";

struct Store {
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
    // Keys whose stored value was reported as unusable this run: one line each, however often read.
    std::set<std::string, std::less<>> reported;
};
Store& Get() {
    static Store store;
    return store;
}

nlohmann::json& Values() {
    Store& s = Get();
    if (s.loaded) return s.values;
    // Set before the read, so a missing or unusable file is not tried again on every access; only
    // Reload clears it.
    s.loaded = true;
    s.values = nlohmann::json::object();
    Files::ReadResult file = DataFolder::ReadFile(kFile);
    if (file.status == Files::ReadStatus::Missing) return s.values;
    std::string why = file.reason;
    if (file.status == Files::ReadStatus::Ok) {
        std::optional<nlohmann::json> j = Json::Parse(file.data, &why);
        if (j && j->is_object()) {
            s.values = std::move(*j);
            return s.values;
        }
        if (j) why = "not a JSON object";
    }
    // Moved aside, so that the next change can't overwrite what may still be recovered by hand.
    DataFolder::SetAside(kFile, why, "starting with empty preferences");
    s.values = nlohmann::json::object();
    return s.values;
}

void Save() {
    // With the replace handler, invalid UTF-8 in a value is written as a replacement character;
    // the default handler would throw.
    DataFolder::WriteAtomic(kFile,
                            Values().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

// A stored value that can't be used is reported once per key and run, so a value read every frame
// can't flood the log.
void Report(std::string_view key, std::string_view problem, std::string_view usedInstead) {
    // The key alone decides: once reported as a bad number, it is not reported again as a bad
    // text.
    if (!Get().reported.emplace(key).second) return;
    Log::Error(fmt::format("{}: \"{}\" {}; using {}", kFile, key, problem, usedInstead));
}
}  // namespace

bool HasKey(std::string_view key) {
    return Values().contains(std::string(key));
}

int GetInt(std::string_view key, int defaultValue) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end()) return defaultValue;
    std::string why;
    // The bounds make the cast to int lossless. A stored 3000000000 is too large, so the default
    // is returned and the stored value stays.
    std::optional<long long> n = Json::WholeNumber(*it, INT32_MIN, INT32_MAX, &why);
    if (!n) {
        Report(key, why, std::to_string(defaultValue));
        return defaultValue;
    }
    return int(*n);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end()) return std::string(defaultValue);
    std::optional<std::string> text = Json::Text(*it);
    if (!text) {
        Report(key, "is not a text", fmt::format("\"{}\"", defaultValue));
        return std::string(defaultValue);
    }
    return *text;
}

void SetInt(std::string_view key, int value) {
    auto& v = Values();
    std::string k(key);
    // contains comes first because v[k] would insert a null for an absent key. A stored 5.0 is not
    // an integer, so setting 5 rewrites it.
    if (v.contains(k) && v[k].is_number_integer() && v[k].get<long long>() == value) return;
    v[k] = value;
    Save();
}

void SetString(std::string_view key, std::string_view value) {
    auto& v = Values();
    std::string k(key);
    if (v.contains(k) && v[k].is_string() && v[k].get<std::string>() == value) return;
    v[k] = std::string(value);
    Save();
}

void DeleteKey(std::string_view key) {
    if (Values().erase(std::string(key)) > 0) Save();
}

void DeleteAll() {
    // Values loads the file first if needed, so an unusable one is set aside before Save writes
    // the empty object.
    Values() = nlohmann::json::object();
    Save();
}

void Reload() {
    // The next access reads the file again, and a key that is still unusable is reported anew.
    Get().loaded = false;
    Get().reported.clear();
    Get().values = nlohmann::json::object();
}

}  // namespace platform::Prefs
