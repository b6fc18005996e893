#include "platform/services/AppInfo.h"

#include <charconv>

#ifndef SITTER_VERSION_NAME
#error "SITTER_VERSION_NAME must be set by the build"
#endif

namespace platform::AppInfo {

const std::string& Version() {
    static const std::string version = SITTER_VERSION_NAME;
    return version;
}

const std::string& VersionName() { return Version(); }

int VersionCodeOf(const std::string& v) {
    size_t dot = v.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= v.size()) return 0;
    int major = 0, minor = 0;
    auto a = std::from_chars(v.data(), v.data() + dot, major);
    auto b = std::from_chars(v.data() + dot + 1, v.data() + v.size(), minor);
    if (a.ec != std::errc() || a.ptr != v.data() + dot || b.ec != std::errc() || b.ptr != v.data() + v.size())
        return 0;
    if (major < 0 || minor < 0 || minor > 99 || major > 20000000) return 0;
    return major * 100 + minor;
}

int VersionCode() { return VersionCodeOf(VersionName()); }

}  // namespace platform::AppInfo
