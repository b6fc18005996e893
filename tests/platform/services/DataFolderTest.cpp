#include "platform/services/DataFolder.h"

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/app/Startup.h"
#include "support/Unprivileged.h"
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

std::string ReadRaw(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every set-aside copy is kept, newest first, up to the cap; the oldest is dropped first.
TEST_F(DataFolderTest, SetAsideKeepsTheLastFiveCopiesNewestFirst) {
    for (int i = 1; i <= 7; ++i) {
        ASSERT_TRUE(DataFolder::WriteAtomic("player.json", "broken " + std::to_string(i)));
        EXPECT_TRUE(DataFolder::SetAside("player.json", "not JSON", "starting fresh"));
        EXPECT_FALSE(DataFolder::Exists("player.json"));
    }
    for (int n = 1; n <= DataFolder::kBadCopies; ++n)
        EXPECT_EQ(DataFolder::Read("player.json.bad." + std::to_string(n)), "broken " + std::to_string(8 - n))
            << n;
    EXPECT_FALSE(std::filesystem::exists(dir / "player.json.bad.6"));
    ASSERT_EQ(errors.size(), 7u);
    EXPECT_EQ(
        errors[6],
        "player.json is unreadable (not JSON); starting fresh, the file was moved to player.json.bad.1");
}

// What can't be set aside is never overwritten or deleted this run.
TEST_F(DataFolderTest, AFileThatCantBeSetAsideIsHeldBack) {
    ASSERT_TRUE(DataFolder::WriteAtomic("data_server.json", "broken"));
    std::filesystem::create_directories(dir / "data_server.json.bad.5" / "inside");
    EXPECT_FALSE(DataFolder::SetAside("data_server.json", "not JSON", "starting fresh"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "data_server.json is unreadable (not JSON) and can't be moved aside (data_server.json.bad.5: a "
              "folder "
              "is in the way); starting fresh, and data_server.json will not be saved this run");
    EXPECT_TRUE(DataFolder::IsHeldBack("data_server.json"));
    EXPECT_FALSE(DataFolder::WriteAtomic("data_server.json", "fresh"));
    EXPECT_FALSE(DataFolder::Delete("data_server.json"));
    EXPECT_EQ(ReadRaw(dir / "data_server.json"), "broken");
    // Other files are saved as usual, and the next run (a new folder root) tries again.
    EXPECT_TRUE(DataFolder::WriteAtomic("player.json", "{}"));
    DataFolder::SetRoot(dir);
    EXPECT_FALSE(DataFolder::IsHeldBack("data_server.json"));
}

// A file the player can't read (no permission) is unreadable, not missing: moved aside, not overwritten.
TEST_F(DataFolderTest, AFileWithoutReadPermissionIsUnreadableAndMovedAside) {
    std::filesystem::permissions(dir, std::filesystem::perms::all);
    ASSERT_TRUE(DataFolder::WriteAtomic("prefs.json", "{\"FTUE:Step\": 5}"));
    std::filesystem::permissions(dir / "prefs.json", std::filesystem::perms::none);
    RUN_UNPRIVILEGED([this] {
        auto r = DataFolder::ReadFile("prefs.json");
        if (r.status != platform::Files::ReadStatus::Unreadable || r.reason != "Permission denied") return 1;
        Prefs::Reload();
        if (Prefs::GetInt("FTUE:Step") != 0) return 2;
        if (errors.size() != 1 || errors[0].find("prefs.json is unreadable (Permission denied)") != 0)
            return 3;
        Prefs::SetInt("FTUE:Step", 1);
        return 0;
    });
    EXPECT_EQ(ReadRaw(dir / "prefs.json.bad.1"), "{\"FTUE:Step\": 5}");
    EXPECT_EQ(ReadRaw(dir / "prefs.json"), "{\n  \"FTUE:Step\": 1\n}\n");
}

// One game per data folder: a second one is refused before it touches any file.
TEST_F(DataFolderTest, ASecondGameOnTheFolderIsRefusedWithoutTouchingAFile) {
    ASSERT_TRUE(DataFolder::Claim());
    DataFolder::WriteFileAtomic(dir / "log.txt", "the first game's log\n");
    auto before = [&] {
        std::vector<std::pair<std::string, std::string>> files;
        for (auto& e : std::filesystem::directory_iterator(dir))
            files.emplace_back(e.path().filename().string(), ReadRaw(e.path()));
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto snapshot = before();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::LaunchOptions options;
        options.dataDir = dir.string();
        options.assetsDir = dir.string();
        std::string error;
        bool ok = platform::PrepareFolders(options, "serversitter", error);
        const bool oneLine = error.find('\n') == std::string::npos;
        _exit(!ok && oneLine && error.rfind("Server Sitter is already running with the data folder", 0) == 0
                  ? 0
                  : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(before(), snapshot);
    DataFolder::Release();
}

// The folder deleted and made again while the game runs: another game may take the new one, so this
// one stops saving there, says so once, and leaves every file of the new folder alone.
TEST_F(DataFolderTest, AFolderReplacedWhileRunningIsNeverWritten) {
    ASSERT_TRUE(DataFolder::Claim());
    ASSERT_TRUE(DataFolder::WriteAtomic("player.json", "first"));
    std::filesystem::rename(dir, dir.string() + "-old");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "player.json") << "the other game's";
    Files::FolderLock other;
    EXPECT_TRUE(other.Lock(dir));  // the new folder is free for a second game
    EXPECT_FALSE(DataFolder::WriteAtomic("player.json", "second"));
    EXPECT_FALSE(DataFolder::WriteAtomic("data_server.json", "second"));
    EXPECT_FALSE(DataFolder::Delete("player.json"));
    EXPECT_FALSE(DataFolder::Writable());
    EXPECT_EQ(ReadRaw(dir / "player.json"), "the other game's");
    EXPECT_FALSE(std::filesystem::exists(dir / "data_server.json"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("was removed or replaced while the game ran"), std::string::npos) << errors[0];
    DataFolder::Release();
    std::filesystem::remove_all(dir.string() + "-old");
}

// A killed writer's temporary file is removed when the folder is next taken, and never read as a save.
TEST_F(DataFolderTest, TakingTheFolderRemovesAKilledWritersLeftovers) {
    ASSERT_TRUE(DataFolder::WriteAtomic("data_server.json", "whole"));
    std::ofstream(dir / ".data_server.json.k1ll3d.tmp") << "half";
    ASSERT_TRUE(DataFolder::Claim());
    DataFolder::Release();
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"data_server.json"});
}
}  // namespace
