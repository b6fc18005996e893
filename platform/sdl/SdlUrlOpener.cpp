/*
 * Opens links through SDL_OpenURL, rewriting store links first on builds that aren't for Android,
 * and logs a failure.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>
#include <fmt/format.h>

#include "platform/core/Log.h"

namespace platform {

std::string SdlUrlOpener::ForDesktop(const std::string& url) {
    constexpr std::string_view kMarket = "market://details?";
    // A link shorter than the prefix is compared over its own length, so it doesn't match and is
    // returned unchanged.
    if (url.compare(0, kMarket.size(), kMarket) == 0)
        return "https://play.google.com/store/apps/details?" + url.substr(kMarket.size());
    return url;
}

bool SdlUrlOpener::Open(const std::string& url) {
#if defined(__ANDROID__)
    const std::string& target = url;
#else
    std::string target = ForDesktop(url);
#endif
    if (SDL_OpenURL(target.c_str()) != 0) {
        Log::Error(fmt::format("can't open link {}: {}", target, SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace platform
