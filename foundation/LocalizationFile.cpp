/*
 * Fills the node's label with a whole text asset when the node awakes. The asset's name combines
 * file with Localization::language, so Localization::Init has to run first; until then the English
 * asset is requested. The key table of Localization is not used.
 */
#include "foundation/LocalizationFile.h"

#include <fmt/format.h>

#include "foundation/Localization.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

template <class V>
void LocalizationFile::Fields(V& v) {
    v("file", file);
}

DEFINE_TEMPLATE_FIELDS(LocalizationFile);

void LocalizationFile::Awake() {
    auto* label = GetComponent<platform::Label>();
    if (!label) {
        platform::Log::Error(fmt::format("LocalizationFile on {} has no label", GetNode()->Path()));
        return;
    }
    // With file "Help" and English as the language, this gives "Localization/Help_English".
    const std::string path =
        fmt::format("Localization/{}_{}", file, platform::LanguageName(Localization::language));
    std::optional<std::string> text = platform::Resources::LoadText(path);
    if (!text) {
        platform::Log::Error(fmt::format("long text {} is missing", path));
        return;
    }
    label->SetText(std::move(*text));
}

REGISTER_COMPONENT(LocalizationFile, LocalizationFile) {}
