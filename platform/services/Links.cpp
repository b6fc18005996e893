/*
 * Checks links and passes them on: Open runs the url through IsAllowed and only then hands a copy
 * to the opener that SetOpener stored. The opener lives in a function-local static that starts
 * empty, so until one is installed Open logs an error and returns false.
 */
#include "platform/services/Links.h"

#include <fmt/format.h>
#include <cctype>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/UrlOpener.h"

namespace platform::Links {
namespace {
std::unique_ptr<UrlOpener>& Opener() {
    static std::unique_ptr<UrlOpener> opener;
    return opener;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool IsAllowed(std::string_view url) {
    if (url.size() > 2048) return false;
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    for (std::string_view scheme : {"http://", "https://", "market://"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool Open(std::string_view url) {
    if (!IsAllowed(url)) {
        // The link is not echoed whole: it may be long or hold control characters.
        Log::Error(fmt::format("refused to open a link that is not http(s) or market: {:.80}",
                               std::string(url.begin(), url.end())));
        return false;
    }
    if (!Opener()) {
        Log::Error("no link opener on this platform");
        return false;
    }
    return Opener()->Open(std::string(url));
}

void SetOpener(std::unique_ptr<UrlOpener> opener) {
    Opener() = std::move(opener);
}

}  // namespace platform::Links
