#pragma once
#include <string>

namespace platform {

// What the build says about the app.
namespace AppInfo {
// The app's version string as players see it ("2.35"), set by the build (SITTER_VERSION_NAME).
const std::string& Version();
// The version shown to players, "major.minor" (SITTER_VERSION_NAME from the build); same as Version().
const std::string& VersionName();
// major × 100 + minor; 0 when the version name is not of that form.
int VersionCode();
// The same rule for any version name.
int VersionCodeOf(const std::string& versionName);
}  // namespace AppInfo

}  // namespace platform
