#include "model/DataServer.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {
void ReadBool(const nlohmann::json& j, const char* key, bool& out) {
    if (auto it = j.find(key); it != j.end() && it->is_boolean()) out = it->get<bool>();
}
void ReadText(const nlohmann::json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}
void ReadInt(const nlohmann::json& j, const char* key, int& out) {
    if (auto it = j.find(key);
        it != j.end() && it->is_number_integer() && *it >= INT32_MIN && *it <= INT32_MAX)
        out = it->get<int>();
}
// A number that a float can't hold (an edited file) would place the window nowhere: it keeps the default.
void ReadFloat(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return;
    const double value = it->get<double>();
    if (std::abs(value) <= double(std::numeric_limits<float>::max())) out = float(value);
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

void DataServer::RemoveErrorSaveData(const ErrorControl* errorControl) {
    if (!errorControl) return;
    auto it = std::find_if(errors.begin(), errors.end(), [errorControl](const ErrorSaveData& e) {
        return e.errorControl.Get() == errorControl;
    });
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

DataServer DataServer::FromJson(const nlohmann::json& j, platform::TimePoint now) {
    DataServer out(now);
    ReadBool(j, "hasRecord", out.hasRecord);
    ReadBool(j, "serverStarted", out.serverStarted);
    ReadText(j, "serverStartDate", out.serverStartDate);
    ReadText(j, "lastSolveDate", out.lastSolveDate);
    ReadBool(j, "isBlueScreen", out.isBlueScreen);
    ReadText(j, "blueScreenDate", out.blueScreenDate);
    if (auto it = j.find("errors"); it != j.end() && it->is_array()) {
        for (const nlohmann::json& item : *it) {
            if (!item.is_object()) continue;
            ErrorSaveData e;
            ReadInt(item, "id", e.id);
            ReadFloat(item, "x", e.x);
            ReadFloat(item, "y", e.y);
            out.errors.push_back(e);
        }
    }
    return out;
}
