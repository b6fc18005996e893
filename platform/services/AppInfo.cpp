/*
 * Hands out the version string set by the build, which fails to compile without one.
 */
#include "platform/services/AppInfo.h"

#ifndef SITTER_VERSION_NAME
#error "SITTER_VERSION_NAME must be set by the build"
#endif

namespace platform::AppInfo {

const std::string& Version() {
    static const std::string version = SITTER_VERSION_NAME;
    return version;
}

}  // namespace platform::AppInfo
