#include "foundation/LanguageActive.h"

#include <fmt/format.h>

#include "foundation/Localization.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/resources/Template.h"

void LanguageActive::Read(platform::TemplateReader& r) {
    std::string name;
    if (!r.Has("language")) return;
    r.Get("language", name);
    if (auto value = platform::LanguageFromName(name))
        language = *value;
    else
        r.Fail(fmt::format("'{}' is not a language name", name));
}

void LanguageActive::Write(platform::TemplateWriter& w) const {
    w.Set("language", std::string(platform::LanguageName(language)));
}

void LanguageActive::Awake() {
    if (language != Localization::language) GetNode()->SetActive(false);
}

REGISTER_COMPONENT(LanguageActive, LanguageActive) {}
