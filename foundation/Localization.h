#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/SystemLanguage.h"

// The key-to-text table of the game's language, and the component that gives a template label its text
// from that table by key.
class Localization : public platform::Component {
public:
    // Key to text; case-sensitive. Filled once by Init.
    static inline std::unordered_map<std::string, std::string> data;
    // The language Init last loaded; English until then. Fixed for the whole run.
    static inline platform::SystemLanguage language = platform::SystemLanguage::English;

    // Loads the table "Localization/" + the language's English name and makes it the current language. Each
    // line is a key, a comma and the text; a line without a comma or with an empty key is skipped, and
    // reading stops at the first empty line. A missing asset leaves the table empty; a repeated key keeps its
    // first text. Both are logged.
    static void Init(platform::SystemLanguage language);
    // Fills the table from the text of a table asset (the rules of Init); `source` names it in error lines.
    static void LoadTable(std::string_view text, std::string_view source);
    // The text for `key`; the empty text, and one error line, when the table has no such key.
    static std::string Get(std::string_view key);

    // The designer-set key of this label's text.
    std::string key;

    TEMPLATE_FIELDS;

protected:
    // Sets the label's text from the table; a missing key is logged and the template's text stays.
    void Awake() override;
};
