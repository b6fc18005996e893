/*
 * Prints each link on a line of its own, flushes and reports success.
 */
#include "platform/headless/PrintUrlOpener.h"

#include <cstdio>

namespace platform {

bool PrintUrlOpener::Open(const std::string& url) {
    std::printf("open-url %s\n", url.c_str());
    std::fflush(stdout);
    return true;
}

}  // namespace platform
