/*
 * Picks a window's message by loading the asset for the current language, cutting it into lines
 * and drawing one index; a line that occurs twice is twice as likely.
 */
#include "errors/ErrorControl_Message.h"

#include "desk/GameContext.h"
#include "errors/ServerText.h"
#include "foundation/Localization.h"
#include "platform/core/Random.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

template <class V>
void ErrorControl_Message::Fields(V& v) {
    v("messageText", messageText);
    v("file", file);
}

DEFINE_TEMPLATE_FIELDS(ErrorControl_Message);

void ErrorControl_Message::Start() {
    const std::string path =
        "Localization/" + file + "_" + std::string(platform::LanguageName(Localization::language));
    std::optional<std::string> text = platform::Resources::LoadText(path);
    if (!text) {
        platform::Log::Error("can't find text asset " + path);
        // The label is left untouched when the asset is missing.
        return;
    }
    // Every piece counts, the empty one after a final line feed too.
    std::vector<std::string> lines = ServerText::SplitLines(*text);
    // SplitLines returns at least one piece even for an empty text, so the range is never empty
    // and the index is valid.
    const std::string& line = lines[size_t(GameContext::Rng().Range(0, int(lines.size())))];
    if (messageText) messageText->SetText(line);
}

REGISTER_COMPONENT(ErrorControl_Message, ErrorControl_Message) {}
