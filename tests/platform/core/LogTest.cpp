#include "platform/core/Log.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

using namespace platform;

namespace {
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::SetSink([this](bool isError, std::string_view line) {
            if (isError) lines.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::CloseFile();
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
    }
    std::vector<std::string> lines;
    TempFolder folder;
};
}  // namespace

// Bad input quoted in a line is cut to a short prefix: a 60 MB date used to be copied whole into one line.
TEST_F(LogTest, QuotedInputIsAShortPrefixWithItsLength) {
    EXPECT_EQ(Log::Quote("2026-01-01"), "\"2026-01-01\"");
    EXPECT_EQ(Log::Quote(std::string(60u << 20, 'x')),
              "\"" + std::string(40, 'x') + "...\" (62914560 bytes)");
    // Never cut inside a character: 13 three-byte characters are 39 bytes, the 14th would pass 40.
    std::string wide;
    for (int i = 0; i < 20; ++i) wide += "未";
    EXPECT_EQ(Log::Quote(wide), fmt::format("\"{}...\" (60 bytes)", wide.substr(0, 39)));
}

TEST_F(LogTest, ALongLineIsCutAndSaysHowLongItWas) {
    Log::Error(std::string(1u << 20, 'y'));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].size(), Log::kMaxLineBytes + 40);
    EXPECT_NE(lines[0].find("(a line of 1048576 bytes)"), std::string::npos);
}

// A flood of lines can't fill the disk: past the cap the file becomes log.1.txt and a new one starts.
TEST_F(LogTest, TheFileIsRotatedAtItsCapKeepingTheLastCopy) {
    Log::OpenFile(folder.path / "log.txt");
    const std::string line(400, 'z');
    const size_t total = 3 * Log::kMaxFileBytes;
    for (size_t written = 0; written < total; written += line.size() + 8) Log::Error(line);
    Log::Error("the last line");
    Log::CloseFile();
    const auto size = std::filesystem::file_size(folder.path / "log.txt");
    const auto older = std::filesystem::file_size(folder.path / "log.1.txt");
    EXPECT_LE(size, Log::kMaxFileBytes);
    EXPECT_LE(older, Log::kMaxFileBytes);
    EXPECT_GT(older, Log::kMaxFileBytes - 1000);
    EXPECT_FALSE(folder.Exists("log.2.txt"));
    EXPECT_TRUE(folder.Read("log.txt")->ends_with("error: the last line\n"));
}

TEST_F(LogTest, ATallyLogsEachKindOnceWithItsCount) {
    {
        Log::Tally tally;
        for (int i = 0; i < 100000; ++i) tally.Add("an entry is broken");
        tally.Add("another fault");
        EXPECT_TRUE(lines.empty());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"an entry is broken (100000 times)", "another fault"}));
}
