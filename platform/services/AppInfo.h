#pragma once
#include <string>

namespace platform {

// Facts about the running build.
namespace AppInfo {
// The app's version string as players see it ("2.35"), set by the build (SITTER_VERSION_NAME).
const std::string& Version();
}  // namespace AppInfo

}  // namespace platform
