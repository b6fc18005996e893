#pragma once
#include "platform/core/Component.h"
#include "platform/core/SystemLanguage.h"

// Hides its node, when created, unless the game's language is `language`: for nodes that exist only in
// one language.
class LanguageActive : public platform::Component {
public:
    // Designer-set, by the language's English name ("English").
    platform::SystemLanguage language = platform::SystemLanguage::English;

    TEMPLATE_FIELDS;

protected:
    void Awake() override;
};
