#pragma once
#include "platform/services/UrlOpener.h"

namespace platform {

// Headless runs launch nothing: a link is written to standard output as "open-url URL".
class PrintUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace platform
