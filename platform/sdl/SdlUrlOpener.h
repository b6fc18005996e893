#pragma once
#include "platform/services/UrlOpener.h"

namespace platform {

// Opens links with the system (SDL_OpenURL). Off Android a store link goes to the store's web page.
class SdlUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    // "market://details?id=X" → "https://play.google.com/store/apps/details?id=X"; other links unchanged.
    static std::string ForDesktop(const std::string& url);
};

}  // namespace platform
