/*
 * Keeps one language's texts in a static table shared by the label components and by Get. Init
 * chooses the asset and passes its text to LoadTable, which takes it line by line from NextLine
 * and stores key and text. Awake copies a text into its label once, so Init must run before the
 * labels are created, and a later Init does not change labels already set.
 */
#include "foundation/Localization.h"

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "platform/ui/Label.h"

namespace {
// The next line of `text` from `pos`, without its end (LF, CR or CR LF); false at the end of the text.
bool NextLine(std::string_view text, size_t& pos, std::string_view& line) {
    // A line end at the very end of the text therefore yields no extra empty line.
    if (pos >= text.size()) return false;
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
        line = text.substr(pos);
        pos = text.size();
        return true;
    }
    line = text.substr(pos, end - pos);
    pos = end + 1;
    // CR LF must count as one end. Otherwise its LF would come back as an empty line, and
    // LoadTable would stop after the first entry.
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    return true;
}
}  // namespace

void Localization::Init(platform::SystemLanguage tableLanguage) {
    language = tableLanguage;
    const std::string path = "Localization/" + std::string(platform::LanguageName(language));
    // Cleared before the asset is loaded, so a missing table does not leave the previous
    // language's texts in place.
    data.clear();
    std::optional<std::string> text = platform::Resources::LoadText(path);
    if (!text) {
        platform::Log::Error(fmt::format("localization table {} is missing; every text will be empty", path));
        return;
    }
    LoadTable(*text, path);
}

void Localization::LoadTable(std::string_view text, std::string_view source) {
    data.clear();
    // Drops a UTF-8 byte order mark, which would otherwise become part of the first key and make
    // it impossible to find.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    size_t pos = 0;
    std::string_view line;
    int lineNumber = 0;
    while (NextLine(text, pos, line)) {
        ++lineNumber;
        if (line.empty()) break;
        // Only the first comma separates, so the text may contain more: "hi,Hello, you" gives the
        // key "hi" and the text "Hello, you".
        size_t comma = line.find(',');
        if (comma == std::string_view::npos || comma == 0) continue;
        std::string key(line.substr(0, comma));
        if (!data.emplace(key, std::string(line.substr(comma + 1))).second)
            platform::Log::Error(fmt::format("{}: line {} repeats the key {}; the first text is kept", source,
                                             lineNumber, key));
    }
}

std::string Localization::Get(std::string_view key) {
    auto it = data.find(std::string(key));
    if (it == data.end()) {
        platform::Log::Error(fmt::format("未找到本地化字符串{}", key));
        return {};
    }
    return it->second;
}

template <class V>
void Localization::Fields(V& v) {
    v("key", key);
}

DEFINE_TEMPLATE_FIELDS(Localization);

void Localization::Awake() {
    auto* label = GetComponent<platform::Label>();
    if (!label) {
        platform::Log::Error(fmt::format("Localization on {} has no label", GetNode()->Path()));
        return;
    }
    // Looks in the table directly because Get returns an empty text for a missing key, which could
    // not be told from an entry whose text is empty.
    auto it = data.find(key);
    if (it == data.end()) {
        platform::Log::Error(fmt::format("未找到本地化key:{}", key));
        return;
    }
    label->SetText(it->second);
}

REGISTER_COMPONENT(Localization, Localization) {}
