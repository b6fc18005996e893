#pragma once
#include <string>

#include "platform/core/Component.h"

// Gives its label the whole text of a long-text asset of the game's language:
// "Localization/" + file + "_" + the language's English name.
class LocalizationFile : public platform::Component {
public:
    // The designer-set base name of the long-text asset ("Help").
    std::string file;

    TEMPLATE_FIELDS;

protected:
    // A missing asset is logged and the label keeps its template text.
    void Awake() override;
};
