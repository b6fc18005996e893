#pragma once
#include <optional>
#include <string_view>

namespace platform {

// The languages a device can report, named by their English names ("English").
enum class SystemLanguage {
    Chinese,
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Unknown,
};

// The English name of a language: the name that text assets are picked by.
std::string_view LanguageName(SystemLanguage language);
// The language of an English name, exactly as LanguageName spells it; nullopt for any other text.
std::optional<SystemLanguage> LanguageFromName(std::string_view name);

}  // namespace platform
