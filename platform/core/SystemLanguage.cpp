/*
 * Converts languages to English names and back by scanning one table, so both directions use the
 * same spelling.
 */
#include "platform/core/SystemLanguage.h"

#include <array>
#include <utility>

namespace platform {
namespace {
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 11> kNames{{
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Unknown, "Unknown"},
}};
}  // namespace

std::string_view LanguageName(SystemLanguage language) {
    for (const auto& [value, name] : kNames)
        if (value == language) return name;
    // Reached only by a value without a row, such as an integer cast to the enum.
    return "Unknown";
}

std::optional<SystemLanguage> LanguageFromName(std::string_view name) {
    // Case matters: "english" gives nullopt, while "Unknown" has a row and gives
    // SystemLanguage::Unknown.
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace platform
