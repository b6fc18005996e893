/*
 * Checks the version name and code against the build's version string, and the parsing of such
 * strings.
 */
#include "platform/services/AppInfo.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
TEST(AppInfoTest, VersionComesFromTheBuild) {
    EXPECT_EQ(AppInfo::VersionName(), SITTER_VERSION_NAME);
    EXPECT_EQ(AppInfo::VersionCode(), AppInfo::VersionCodeOf(SITTER_VERSION_NAME));
    EXPECT_GT(AppInfo::VersionCode(), 0);
}

TEST(AppInfoTest, VersionCodeIsMajorTimesHundredPlusMinor) {
    EXPECT_EQ(AppInfo::VersionCodeOf("2.35"), 235);
    EXPECT_EQ(AppInfo::VersionCodeOf("1.0"), 100);
    EXPECT_EQ(AppInfo::VersionCodeOf("0.7"), 7);
    // Malformed text gives 0. A minor of 100 is refused too: 2.100 would otherwise equal 3.0, at
    // 300.
    for (const char* bad : {"", "2", "2.", ".3", "2.3.4", "a.b", "2.100", "-1.2", "2.-1"})
        EXPECT_EQ(AppInfo::VersionCodeOf(bad), 0) << bad;
}
}  // namespace
