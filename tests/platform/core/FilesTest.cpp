/*
 * Checks that reading, writing, appending and locking under platform::Files deal with regular
 * files and real folders, whatever else has been planted at the path. The tests put links, FIFOs,
 * folders or devices where a file is expected, make the call, then compare the reported reason,
 * the folder's full listing and a victim file in a second folder. Disk-full cases run in a forked
 * child, because the file-size limit that imitates them holds for a whole process; the child
 * reports through its exit code and the parent inspects the files.
 */
#include "platform/core/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::Files::ReadStatus;
namespace Files = platform::Files;

namespace {

// Sorted because directory_iterator gives no fixed order. Dot files are listed too, so a forgotten
// temporary file makes a comparison fail.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// What can sit where a file is expected; each is read without following, blocking or exhausting memory.
struct Planted {
    const char* name;
    // Receives the folder and the path that will be read, and puts the case's object there, or
    // nothing for the missing file.
    std::function<void(const TempFolder&, const fs::path&)> make;
    ReadStatus status;
    const char* reason;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const Planted& c, std::ostream* os) {
    *os << c.name;
}
class ReadRegularTest : public ::testing::TestWithParam<Planted> {};

TEST_P(ReadRegularTest, ReadsOnlyRegularFilesUnderTheCap) {
    TempFolder dir;
    const fs::path p = dir.path / "save.json";
    GetParam().make(dir, p);
    // The cap matches the cases: over_the_cap is resized to 1025 bytes, one too many, and the
    // reason text quotes 1024.
    Files::ReadResult r = Files::ReadRegular(p, 1024);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.reason, GetParam().reason);
    if (r.status == ReadStatus::Ok) {
        EXPECT_EQ(r.data, "{\"a\": 1}");
    }
}

// The FIFO has no writer, so a plain blocking open for reading would hang, and /dev/zero never
// ends, so an uncapped read would not either. In link_to_file the target holds the same good JSON
// as the regular case, which shows that the link itself is refused and not its content.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadRegularTest,
    ::testing::Values(
        Planted{"missing", [](auto&, auto&) {}, ReadStatus::Missing, ""},
        Planted{"regular", [](auto& d, auto&) { d.Write("save.json", "{\"a\": 1}"); }, ReadStatus::Ok, ""},
        Planted{"over_the_cap", [](auto& d, auto& p) { d.Write("save.json", "x"), fs::resize_file(p, 1025); },
                ReadStatus::Unreadable, "larger than 1024 bytes"},
        Planted{"folder", [](auto&, auto& p) { fs::create_directory(p); }, ReadStatus::Unreadable,
                "a folder"},
        Planted{"fifo", [](auto&, auto& p) { ::mkfifo(p.c_str(), 0600); }, ReadStatus::Unreadable, "a FIFO"},
        Planted{"link_to_zero", [](auto&, auto& p) { fs::create_symlink("/dev/zero", p); },
                ReadStatus::Unreadable, "a symbolic link"},
        Planted{"link_to_file",
                [](auto& d, auto& p) {
                    d.Write("other.json", "{\"a\": 1}"), fs::create_symlink(d.path / "other.json", p);
                },
                ReadStatus::Unreadable, "a symbolic link"},
        Planted{"dangling_link", [](auto&, auto& p) { fs::create_symlink("/nonexistent/x", p); },
                ReadStatus::Unreadable, "a symbolic link"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file exactly at the cap reads whole.
TEST(ReadRegularTest, AFileExactlyAtTheCapIsRead) {
    TempFolder dir;
    dir.Write("f", "x");
    fs::resize_file(dir.path / "f", 1024);
    auto r = Files::ReadRegular(dir.path / "f", 1024);
    EXPECT_EQ(r.status, ReadStatus::Ok);
    EXPECT_EQ(r.data.size(), 1024u);
    // Named directly, without a link in between, the device is refused for what it is.
    EXPECT_EQ(Files::ReadRegular("/dev/zero", 1024).reason, "a device");
}

// A link planted where the game writes must never redirect the write: the link itself is replaced.
TEST(WriteAtomicTest, NeverWritesThroughAPlantedLink) {
    TempFolder dir, outside;
    outside.Write("victim.txt", "keep me");
    fs::create_symlink(outside.path / "victim.txt", dir.path / "player.json");
    // The names an older build used for its temporary files are planted too.
    fs::create_symlink(outside.path / "victim.txt", dir.path / ".player.json.tmp");
    // Following either link would have overwritten victim.txt, which is checked next.
    ASSERT_TRUE(Files::WriteAtomic(dir.path / "player.json", "new"));
    EXPECT_EQ(outside.Read("victim.txt"), "keep me");
    EXPECT_FALSE(fs::is_symlink(dir.path / "player.json"));
    EXPECT_EQ(dir.Read("player.json"), "new");
}

TEST(WriteAtomicTest, RefusesWhatIsNotAFileAndLeavesNothingBehind) {
    TempFolder dir;
    fs::create_directory(dir.path / "shot.png");
    std::string why;
    EXPECT_FALSE(Files::WriteAtomic(dir.path / "shot.png", "png", &why));
    EXPECT_EQ(why, "a folder is in the way");
    // The reason shows that the device was recognised; a write to /dev/full would have failed with
    // a disk-full error instead.
    EXPECT_FALSE(Files::WriteAtomic("/dev/full", "png", &why));
    EXPECT_EQ(why, "a device is in the way");
    EXPECT_EQ(Names(dir.path), std::vector<std::string>{"shot.png"});
}

// Temporary files get unique names, so two writers never share one and each file ends whole.
TEST(WriteAtomicTest, ConcurrentWritersNeverShareATemporaryFile) {
    TempFolder dir;
    // The texts differ in letter and length, so a mixture, or a long text cut by the shorter one,
    // equals neither.
    const std::string a(200000, 'a'), b(100000, 'b');
    std::thread t1([&] {
        for (int i = 0; i < 200; ++i) ASSERT_TRUE(Files::WriteAtomic(dir.path / "data_server.json", a));
    });
    std::thread t2([&] {
        for (int i = 0; i < 200; ++i) ASSERT_TRUE(Files::WriteAtomic(dir.path / "data_server.json", b));
    });
    t1.join();
    t2.join();
    auto text = dir.Read("data_server.json");
    // Either thread may finish last, so both whole texts are right.
    EXPECT_TRUE(text == a || text == b);
    EXPECT_EQ(Names(dir.path), std::vector<std::string>{"data_server.json"});
}

// A write that fails half way (a full disk; here the file-size limit) reports it, keeps the old file
// and leaves no partial file.
TEST(WriteAtomicTest, AFailedWriteKeepsTheOldFileAndLeavesNoPartialFile) {
    TempFolder dir;
    dir.Write("shot.png", "old");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills the process when it passes the limit; ignored, it lets the
        // write fail with an error that WriteAtomic can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes is far below the 100000 to be written, so the write cannot complete.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string why;
        // The exit code carries the result: 0 for a failure with the expected reason, 1 for a
        // write that succeeded, 2 for another reason. Leaving by _exit keeps the child from
        // running the rest of the tests or the parent's exit handlers.
        bool ok = Files::WriteAtomic(dir.path / "shot.png", std::string(100000, 'p'), &why);
        ::_exit(ok ? 1 : why == "File too large" ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit code to read, so this comes first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.Read("shot.png"), "old");
    EXPECT_EQ(Names(dir.path), std::vector<std::string>{"shot.png"});
}

TEST(LeftoversTest, OnlyTemporaryFilesAreRemovedAndLinksAreNotFollowed) {
    TempFolder dir, outside;
    outside.Write("victim.txt", "keep me");
    dir.Write(".data_server.json.Ab12Cd.tmp", "half");
    dir.Write(".crash.txt.4242.tmp", "half");
    dir.Write("player.json", "{}");
    dir.Write("notes.tmp", "a player's own file name without the dot");
    fs::create_symlink(outside.path / "victim.txt", dir.path / ".prefs.json.Zz99Yy.tmp");
    fs::create_directory(dir.path / ".folder.tmp");
    // The three are the two half-written files and the link, which is removed without touching its
    // target. The folder stays although its name fits, and notes.tmp stays because it has no
    // leading dot.
    EXPECT_EQ(Files::RemoveLeftovers(dir.path), 3);
    EXPECT_EQ(Names(dir.path), (std::vector<std::string>{".folder.tmp", "notes.tmp", "player.json"}));
    EXPECT_EQ(outside.Read("victim.txt"), "keep me");
}

TEST(AppendAndFreshTest, PlantedLinksAndSpecialFilesAreNeverWrittenThrough) {
    TempFolder dir, outside;
    outside.Write("victim.txt", "keep me");
    fs::create_symlink(outside.path / "victim.txt", dir.path / "analytics.jsonl");
    fs::create_symlink(outside.path / "victim.txt", dir.path / "log.txt");
    ::mkfifo((dir.path / "events.fifo").c_str(), 0600);
    std::string why;
    // Appending refuses a link, while CreateFresh below replaces one with a new file, since it has
    // no old content to keep.
    EXPECT_EQ(Files::OpenAppend(dir.path / "analytics.jsonl", &why), -1);
    EXPECT_EQ(why, "a symbolic link is in the way");
    // A FIFO would block the opening writer until a reader came; it is refused at once.
    EXPECT_EQ(Files::OpenAppend(dir.path / "events.fifo", &why), -1);
    int fd = Files::CreateFresh(dir.path / "log.txt", &why);
    ASSERT_GE(fd, 0) << why;
    EXPECT_TRUE(Files::WriteAll(fd, "line\n"));
    Files::Close(fd);
    EXPECT_FALSE(fs::is_symlink(dir.path / "log.txt"));
    EXPECT_EQ(dir.Read("log.txt"), "line\n");
    EXPECT_EQ(outside.Read("victim.txt"), "keep me");
}

// A full disk mid-line used to leave a torn last line ('{"time": "2026-01-02T22:1'): a short append is
// cut off again. The disk is made "full" by a file size limit in a child process.
TEST(AppendAndFreshTest, AShortAppendLeavesTheFileAsItWas) {
    TempFolder dir;
    const std::string first = "{\"event\": \"first\"}\n";
    dir.Write("analytics.jsonl", first);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // The first line is 19 bytes, so the limit is 29 and only 10 bytes of the long line fit.
        // The 3 bytes of the short line fit afterwards only if that torn piece was cut off again,
        // giving 22 bytes in the end.
        rlimit limit{rlim_t(first.size() + 10), rlim_t(first.size() + 10)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int fd = Files::OpenAppend(dir.path / "analytics.jsonl");
        const bool whole = Files::AppendWhole(fd, "{\"time\": \"2026-01-02T22:15:00Z\", \"event\": \"x\"}\n");
        const bool small = Files::AppendWhole(fd, "{}\n");
        Files::Close(fd);
        // Success needs both: the long line refused and the short one accepted.
        _exit(!whole && small ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(dir.Read("analytics.jsonl"), first + "{}\n");
}

TEST(FolderLockTest, OneHolderAtATimeAndNothingIsCreated) {
    TempFolder dir;
    // Two locks in one process exclude each other just as locks in two processes do.
    Files::FolderLock first, second;
    ASSERT_TRUE(first.Lock(dir.path));
    std::string why;
    EXPECT_FALSE(second.Lock(dir.path, &why));
    EXPECT_EQ(why, "another process holds it");
    // Another process is refused the same way.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Files::FolderLock other;
        ::_exit(other.Lock(dir.path) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    first.Unlock();
    // Taking the lock again after Unlock shows that the refusals came from the holder and left
    // nothing behind in second.
    EXPECT_TRUE(second.Lock(dir.path));
    // The lock leaves no lock file in the folder.
    EXPECT_TRUE(Names(dir.path).empty());
}

}  // namespace
