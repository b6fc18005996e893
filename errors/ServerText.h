#pragma once
#include <string>
#include <string_view>
#include <vector>

// Texts of the server's windows: localized formats and text assets cut into lines.
namespace ServerText {
// The text of the localization key used as a format with {0}, {1}, ... = args; a text that is not a valid
// format is logged and shown as it is.
std::string Format(std::string_view key, const std::vector<std::string>& args);
// The same for a format text itself.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);
// The text split at every line feed, empty pieces kept ("a\nb\n" gives a, b and an empty piece).
std::vector<std::string> SplitLines(std::string_view text);
// The boot log of the game's language ("Localization/ServerLog_" + its name) cut into lines; an error
// line and no lines when the asset is missing.
std::vector<std::string> LoadServerLog();
}  // namespace ServerText
