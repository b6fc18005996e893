#include "platform/services/DataFolder.h"

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <random>

#include "tests/platform/services/ServicesFixture.h"

using namespace platform;

namespace {
class DataFolderTest : public DataFolderFixture {};

TEST_F(DataFolderTest, OnlyPlainFileNamesAreAccepted) {
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"player.json", true},
        {"block_record.txt", true},
        {"a", true},
        {"", false},
        {".hidden", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"C:x", false},
        {"/etc/passwd", false},
    };
    for (auto& c : cases) EXPECT_EQ(DataFolder::IsValidName(c.name), c.valid) << c.name;
    EXPECT_FALSE(DataFolder::IsValidName(std::string(201, 'a')));
    EXPECT_FALSE(DataFolder::IsValidName(std::string("a\0b", 3)));
    errors.clear();
    EXPECT_FALSE(DataFolder::WriteAtomic("../escape.txt", "x"));
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.txt"));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DataFolderTest, WriteReadCopyDelete) {
    EXPECT_FALSE(DataFolder::Read("player.json"));
    ASSERT_TRUE(DataFolder::WriteAtomic("player.json", "one"));
    ASSERT_TRUE(DataFolder::WriteAtomic("player.json", "two"));
    EXPECT_EQ(*DataFolder::Read("player.json"), "two");
    ASSERT_TRUE(DataFolder::Copy("player.json", "backup.json"));
    EXPECT_EQ(*DataFolder::Read("backup.json"), "two");
    EXPECT_TRUE(DataFolder::Delete("player.json"));
    EXPECT_FALSE(DataFolder::Exists("player.json"));
    EXPECT_FALSE(DataFolder::Copy("player.json", "other.json"));
    // Only the two files: no temporary file is left behind.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// A writer killed at any moment leaves the old file or the new one, whole, never a mix or a stub.
TEST_F(DataFolderTest, AKilledWriterNeverLeavesABrokenFile) {
    const std::string a(256 * 1024, 'a'), b(192 * 1024, 'b');
    ASSERT_TRUE(DataFolder::WriteAtomic("data_server.json", a));
    std::mt19937 rng(7);
    for (int round = 0; round < 25; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) DataFolder::WriteAtomic("data_server.json", i % 2 ? a : b);
        }
        usleep(std::uniform_int_distribution<useconds_t>(200, 20000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        auto text = DataFolder::Read("data_server.json");
        ASSERT_TRUE(text) << "round " << round;
        EXPECT_TRUE(*text == a || *text == b) << "round " << round << ": " << text->size() << " bytes";
    }
}
}  // namespace
