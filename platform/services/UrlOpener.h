#pragma once
#include <string>

namespace platform {

// Hands a link to whatever opens links on this platform (the system browser or store, or, headless,
// standard output). The drivers install one; Links checks every link before it gets here.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace platform
