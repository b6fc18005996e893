#pragma once
#include <string>
#include <string_view>

namespace platform {

// The preferences store: "prefs.json" in the data folder, one JSON object whose members are the keys,
// each an integer or a text. Read on first use; written atomically at each change.
namespace Prefs {
bool HasKey(std::string_view key);
// A missing key, or one that holds the other kind of value, reads as the default.
int GetInt(std::string_view key, int defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
void SetInt(std::string_view key, int value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();
// Forgets what was read, so the next access reads the file again (a new data folder; tests).
void Reload();
}  // namespace Prefs

}  // namespace platform
