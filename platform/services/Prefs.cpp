#include "platform/services/Prefs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"

namespace platform::Prefs {
namespace {
constexpr const char* kFile = "prefs.json";

struct Store {
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};
Store& Get() {
    static Store store;
    return store;
}

nlohmann::json& Values() {
    Store& s = Get();
    if (s.loaded) return s.values;
    s.loaded = true;
    s.values = nlohmann::json::object();
    Files::ReadResult file = DataFolder::ReadFile(kFile);
    if (file.status == Files::ReadStatus::Missing) return s.values;
    std::string why = file.reason;
    if (file.status == Files::ReadStatus::Ok) {
        try {
            nlohmann::json j = nlohmann::json::parse(file.data);
            if (j.is_object()) {
                for (auto& [key, value] : j.items())
                    if (value.is_number_integer() || value.is_string()) s.values[key] = value;
                return s.values;
            }
            why = "not a JSON object";
        } catch (const std::exception& ex) {
            why = file.data.empty() ? "empty" : ex.what();
        }
    }
    // Moved aside, so that the next change can't overwrite what may still be recovered by hand.
    DataFolder::SetAside(kFile, why, "starting with empty preferences");
    s.values = nlohmann::json::object();
    return s.values;
}

void Save() {
    DataFolder::WriteAtomic(kFile,
                            Values().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}
}  // namespace

bool HasKey(std::string_view key) {
    return Values().contains(std::string(key));
}

int GetInt(std::string_view key, int defaultValue) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end() || !it->is_number_integer()) return defaultValue;
    // Compared in the value's own kind: a huge unsigned number must not wrap round into range.
    if (it->is_number_unsigned()) {
        auto n = it->get<unsigned long long>();
        return n > INT32_MAX ? defaultValue : int(n);
    }
    long long n = it->get<long long>();
    if (n > INT32_MAX || n < INT32_MIN) return defaultValue;
    return int(n);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    auto& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end() || !it->is_string()) return std::string(defaultValue);
    return it->get<std::string>();
}

void SetInt(std::string_view key, int value) {
    auto& v = Values();
    std::string k(key);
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
    Values() = nlohmann::json::object();
    Save();
}

void Reload() {
    Get().loaded = false;
    Get().values = nlohmann::json::object();
}

}  // namespace platform::Prefs
