#pragma once
#include <string>

namespace platform {

// What the build says about the app.
namespace AppInfo {
// The version shown to players, "major.minor" (SITTER_VERSION_NAME from the build).
const std::string& VersionName();
// major × 100 + minor; 0 when the version name is not of that form.
int VersionCode();
// The same rule for any version name.
int VersionCodeOf(const std::string& versionName);
}  // namespace AppInfo

}  // namespace platform
