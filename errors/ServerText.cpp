/*
 * Formats localized texts and cuts text assets into lines. Format looks up the key and hands the
 * text to FormatText, while LoadServerLog loads the current language's asset and hands it to
 * SplitLines. A bad format or a missing asset is logged, and the caller still gets a result.
 */
#include "errors/ServerText.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <optional>

#include "foundation/Localization.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

std::string ServerText::FormatText(std::string_view format, const std::vector<std::string>& args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& a : args) store.push_back(a);
    // A localized text can fail at run time: "{1}" with one argument throws, and so does "{0:d}",
    // since every argument is a string.
    try {
        return fmt::vformat(format, store);
    } catch (const fmt::format_error& ex) {
        platform::Log::Error(fmt::format("text \"{}\" is not a valid format: {}", format, ex.what()));
        return std::string(format);
    }
}

std::string ServerText::Format(std::string_view key, const std::vector<std::string>& args) {
    return FormatText(Localization::Get(key), args);
}

std::vector<std::string> ServerText::SplitLines(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // The rest after the last line feed is added even when empty, so an empty text gives
            // one empty piece and the result always has an entry.
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> ServerText::LoadServerLog() {
    const std::string path =
        "Localization/ServerLog_" + std::string(platform::LanguageName(Localization::language));
    std::optional<std::string> text = platform::Resources::LoadText(path);
    if (!text) {
        platform::Log::Error("can't find text asset " + path);
        // No entries means a missing asset; an empty asset gives one empty line.
        return {};
    }
    return SplitLines(*text);
}
