/*
 * Deactivates its node in Awake when the designer's language differs from Localization::language,
 * so Localization::Init has to run before such nodes are created. Fields exchanges the language
 * with its visitor as a name, not as a number.
 */
#include "foundation/LanguageActive.h"

#include <fmt/format.h>

#include "foundation/Localization.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

template <class V>
void LanguageActive::Fields(V& v) {
    std::string name(platform::LanguageName(language));
    if constexpr (V::kReads) {
        // Without the key, the language keeps its present value and the name check below is
        // skipped.
        if (!v.Reader().Has("language")) return;
    }
    v("language", name);
    if constexpr (V::kReads) {
        if (auto value = platform::LanguageFromName(name))
            language = *value;
        else
            v.Reader().Fail(fmt::format("'{}' is not a language name", name));
    }
}

DEFINE_TEMPLATE_FIELDS(LanguageActive);

void LanguageActive::Awake() {
    if (language != Localization::language) GetNode()->SetActive(false);
}

REGISTER_COMPONENT(LanguageActive, LanguageActive) {}
