#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// The settings of the build, shipped as "settings.json" at the assets' root: ad unit ids, store
// application ids, web addresses and the local outside services' tuning. Read once, on first use.
namespace BuildSettings {
// The text setting, or `fallback` when it is absent or not a text.
std::string GetString(std::string_view key, std::string_view fallback = "");
// The number setting, or `fallback` when it is absent or not a number.
double GetNumber(std::string_view key, double fallback);
// A group of settings (an object), or an empty object.
const nlohmann::json& Group(std::string_view key);
// Forgets what was read (a new assets folder; tests).
void Reload();
}  // namespace BuildSettings

}  // namespace platform
