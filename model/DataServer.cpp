#include "model/DataServer.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace {
// A value of the wrong kind keeps the default and is counted into `faults` (one line per key).
void ReadBool(const nlohmann::json& j, const char* key, bool& out, platform::Log::Tally& faults) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        faults.Add(fmt::format("data_server.json: \"{}\" is not true or false; it is ignored", key));
}
void ReadText(const nlohmann::json& j, const char* key, std::string& out, platform::Log::Tally& faults) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (std::optional<std::string> text = platform::Json::Text(*it))
        out = std::move(*text);
    else
        faults.Add(fmt::format("data_server.json: \"{}\" is not a text; it is ignored", key));
}
void ReadInt(const nlohmann::json& j, const char* key, int& out, platform::Log::Tally& faults) {
    auto it = j.find(key);
    if (it == j.end()) return;
    std::string why;
    if (std::optional<long long> n = platform::Json::WholeNumber(*it, INT32_MIN, INT32_MAX, &why))
        out = int(*n);
    else
        faults.Add(fmt::format("data_server.json: an error's \"{}\" {}; it is ignored", key, why));
}
// A number that a float can't hold (an edited file) would place the window nowhere: it keeps the default.
void ReadFloat(const nlohmann::json& j, const char* key, float& out, platform::Log::Tally& faults) {
    auto it = j.find(key);
    if (it == j.end()) return;
    const double value = it->is_number() ? it->get<double>() : std::nan("");
    if (std::abs(value) <= double(std::numeric_limits<float>::max()))
        out = float(value);
    else
        faults.Add(
            fmt::format("data_server.json: an error's \"{}\" is not a usable number; it is ignored", key));
}
// The double nearest to the shortest text of `f`, so that 0.1f is written as 0.1 and still reads back as
// 0.1f.
double ShortestDouble(float f) {
    const std::string text = fmt::format("{}", f);
    double out = f;
#if defined(__cpp_lib_to_chars)
    std::from_chars(text.data(), text.data() + text.size(), out);
#else
    // A standard library without the floating-point reader (the browser build's): the C one, in the "C"
    // locale the game always runs in.
    out = std::strtod(text.c_str(), nullptr);
#endif
    return out;
}
}  // namespace

DataServer::DataServer(platform::TimePoint now)
    : serverStartDate(platform::Clock::FormatUtc(now)), lastSolveDate(serverStartDate) {}

void DataServer::RemoveErrorSaveData(std::uint64_t key) {
    if (key == 0) return;
    auto it = std::find_if(errors.begin(), errors.end(), [key](const ErrorSaveData& e) { return e.key == key; });
    if (it != errors.end()) errors.erase(it);
}

nlohmann::ordered_json DataServer::ToJson() const {
    nlohmann::ordered_json j;
    j["hasRecord"] = hasRecord;
    j["serverStarted"] = serverStarted;
    j["serverStartDate"] = serverStartDate;
    j["lastSolveDate"] = lastSolveDate;
    j["isBlueScreen"] = isBlueScreen;
    j["blueScreenDate"] = blueScreenDate;
    j["errors"] = nlohmann::ordered_json::array();
    for (const ErrorSaveData& e : errors) {
        nlohmann::ordered_json entry;
        entry["id"] = e.id;
        entry["x"] = ShortestDouble(e.x);
        entry["y"] = ShortestDouble(e.y);
        j["errors"].push_back(std::move(entry));
    }
    return j;
}

namespace {
constexpr const char* kErrors = "errors";

// The fields beside the error list.
void ReadFields(const nlohmann::json& j, DataServer& out, platform::Log::Tally& faults) {
    ReadBool(j, "hasRecord", out.hasRecord, faults);
    ReadBool(j, "serverStarted", out.serverStarted, faults);
    ReadText(j, "serverStartDate", out.serverStartDate, faults);
    ReadText(j, "lastSolveDate", out.lastSolveDate, faults);
    ReadBool(j, "isBlueScreen", out.isBlueScreen, faults);
    ReadText(j, "blueScreenDate", out.blueScreenDate, faults);
}

// One entry of the error list; nullopt, counted into `faults`, when it is not an object.
std::optional<ErrorSaveData> ReadEntry(const nlohmann::json& item, platform::Log::Tally& faults) {
    if (!item.is_object()) {
        faults.Add("data_server.json: an entry of \"errors\" is not an object; it is dropped");
        return std::nullopt;
    }
    ErrorSaveData e;
    ReadInt(item, "id", e.id, faults);
    ReadFloat(item, "x", e.x, faults);
    ReadFloat(item, "y", e.y, faults);
    return e;
}

constexpr const char* kNotAList = "data_server.json: \"errors\" is not a list; it is ignored";
}  // namespace

DataServer DataServer::FromJson(const nlohmann::json& j, platform::TimePoint now) {
    DataServer out(now);
    platform::Log::Tally faults;
    ReadFields(j, out, faults);
    if (auto it = j.find(kErrors); it != j.end()) {
        if (!it->is_array()) faults.Add(kNotAList);
        for (const nlohmann::json& item : it->is_array() ? *it : nlohmann::json::array())
            if (std::optional<ErrorSaveData> e = ReadEntry(item, faults)) out.errors.push_back(*e);
    }
    return out;
}

std::optional<DataServer> DataServer::FromText(std::string_view text, platform::TimePoint now,
                                               std::string* why) {
    // The entries of the list as it is read, and their faults, which are said after the other fields'
    // ones, and only once the whole text has been read.
    std::vector<ErrorSaveData> errors;
    platform::Log::Tally errorFaults;
    const platform::Json::ListReader list{
        kErrors,
        [&] {
            errors.clear();
            errorFaults.Clear();
        },
        [&](nlohmann::json&& item) {
            if (std::optional<ErrorSaveData> e = ReadEntry(item, errorFaults)) errors.push_back(*e);
        }};
    std::optional<nlohmann::json> j = platform::Json::ParseShallow(text, why, &list);
    if (!j) {
        errorFaults.Clear();
        return std::nullopt;
    }
    DataServer out(now);
    platform::Log::Tally faults;
    ReadFields(*j, out, faults);
    if (auto it = j->find(kErrors); it != j->end()) {
        if (it->is_array()) {
            out.errors = std::move(errors);
            faults.Take(errorFaults);
        } else {
            faults.Add(kNotAList);
            errorFaults.Clear();
        }
    }
    return out;
}
