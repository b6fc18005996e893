/*
 * Reads, replaces, appends to, moves and removes files through POSIX calls, and locks folders.
 * Each path is examined with lstat or opened with O_NOFOLLOW where a final link matters, and an
 * opened file is checked again through its descriptor. Changes to folder entries end in
 * SyncFolder, which flushes the folder and tells the one shared listener. Failures come back as a
 * status, false or -1, with the reason in text where the caller can receive it.
 */
#include "platform/core/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Index of this file:
// [SECTION] Helpers
// [SECTION] Reading
// [SECTION] Writing
// [SECTION] Leftovers, moving and removing
// [SECTION] Opening
// [SECTION] Folder lock

namespace platform::Files {
namespace {

// [SECTION] Helpers

std::string Reason(int error) {
    return std::strerror(error);
}

void Set(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
}

SyncListener syncListener = nullptr;

// A rename or unlink lasts through a crash only once the folder itself is flushed. This is best
// effort: if the folder can't be opened the flush is skipped, but the listener is still told.
void SyncFolder(const std::filesystem::path& folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (syncListener) syncListener();
}

std::string KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Whole megabytes are shortened, anything else stays exact: 67108864 gives "64 MB", 1500000 gives
// "1500000 bytes".
std::string SizeText(size_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return fmt::format("{} MB", bytes / (1024 * 1024));
    return fmt::format("{} bytes", bytes);
}

}  // namespace

// [SECTION] Reading

ReadResult ReadRegular(const std::filesystem::path& path, size_t maxBytes) {
    ReadResult r;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        // The result starts out as Missing, so it is returned untouched. ENOTDIR means that a
        // parent in the path is not a folder, so the file can't exist either.
        if (errno == ENOENT || errno == ENOTDIR) return r;
        r.status = ReadStatus::Unreadable;
        r.reason = Reason(errno);
        return r;
    }
    // Every early return from here on counts as Unreadable unless it says otherwise; only a
    // complete read sets Ok.
    r.status = ReadStatus::Unreadable;
    if (!S_ISREG(st.st_mode)) {
        r.reason = KindOf(st.st_mode);
        return r;
    }
    if (st.st_size < 0 || uint64_t(st.st_size) > maxBytes) {
        r.reason = "larger than " + SizeText(maxBytes);
        return r;
    }
    // No link is followed and nothing that was swapped in meanwhile can block the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) r.status = ReadStatus::Missing;
        r.reason = Reason(errno);
        return r;
    }
    // The path may have come to mean something else since lstat, so the type is checked again on
    // the descriptor, which can't change its file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.reason = "not a regular file";
        ::close(fd);
        return r;
    }
    std::string data;
    data.reserve(size_t(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.reason = Reason(errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        // The file may grow after its size was checked, so the cap also applies to the bytes
        // really read. With a cap of 100000, a first read of 65536 passes and a further 40000
        // makes 105536, which is refused.
        if (data.size() + size_t(n) > maxBytes) {
            r.reason = "larger than " + SizeText(maxBytes);
            ::close(fd);
            return r;
        }
        data.append(buffer, size_t(n));
    }
    ::close(fd);
    r.status = ReadStatus::Ok;
    r.data = std::move(data);
    return r;
}

// [SECTION] Writing

bool WriteAll(int fd, std::string_view data) {
    // One write may take only part of the data, so the rest is offered again until nothing is
    // left; empty data succeeds at once.
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Retrying a write that takes nothing could loop forever. It sets no errno of its own, so
        // one is supplied for callers that report it.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data.remove_prefix(size_t(n));
    }
    return true;
}

bool AppendWhole(int fd, std::string_view data) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    if (WriteAll(fd, data)) return true;
    // Saved because ftruncate may overwrite errno, and the caller needs the write's error. If 30
    // of 50 bytes reached a file of 100, it is cut back from 130 to 100.
    const int error = errno;
    while (::ftruncate(fd, st.st_size) != 0 && errno == EINTR) {
    }
    errno = error;
    return false;
}

void Close(int fd) {
    // Lets the -1 of a failed open be passed in without telling the listener.
    if (fd < 0) return;
    ::close(fd);
    if (syncListener) syncListener();
}

void SetSyncListener(SyncListener listener) {
    syncListener = listener;
}

bool WriteAtomic(const std::filesystem::path& path, std::string_view contents, std::string* why) {
    struct stat st {};
    // A link is let through because the rename below replaces the link itself, not its target.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        Set(why, KindOf(st.st_mode) + " is in the way");
        return false;
    }
    // The temporary file shares the target's folder because rename can't cross file systems.
    const std::filesystem::path folder = FolderOf(path);
    std::string tempName = ".";
    tempName.append(path.filename().string()).append(".XXXXXX.tmp");
    std::string temp = (folder / tempName).string();
    // mkostemps writes the chosen letters over the X's, so it needs a writable, terminated buffer.
    // Its argument 4 is the length of ".tmp", the part after them.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    // mkostemps creates the file exclusively (O_EXCL), so no planted file or link can be written through.
    int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        Set(why, Reason(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    // The contents must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    int error = errno;
    // Closing can report a write error too, but an earlier failure keeps its own errno.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(name.data(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(name.data());
        Set(why, Reason(error));
        return false;
    }
    SyncFolder(folder);
    return true;
}

// [SECTION] Leftovers, moving and removing

bool IsTemporaryName(std::string_view fileName) {
    // The length test asks for more than the dot and suffix alone: ".a.tmp" (6) passes, ".tmp" (4)
    // does not.
    return fileName.size() > 5 && fileName.front() == '.' && fileName.ends_with(".tmp");
}

int RemoveLeftovers(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    // Names are gathered first so that the folder isn't changed while it is being iterated.
    std::vector<std::filesystem::path> found;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (IsTemporaryName(it->path().filename().string())) found.push_back(it->path());
    }
    for (auto& p : found) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (::unlink(p.c_str()) == 0) ++removed;
    }
    // One flush covers all the deletions.
    if (removed > 0) SyncFolder(folder);
    return removed;
}

bool Present(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool MoveAside(const std::filesystem::path& path, const std::filesystem::path& to, std::string* why) {
    if (Present(to)) {
        Set(why, to.filename().string() + " is in the way");
        return false;
    }
    if (std::rename(path.c_str(), to.c_str()) != 0) {
        Set(why, Reason(errno));
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool Remove(const std::filesystem::path& path, std::string* why) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode)) {
        Set(why, "a folder is in the way");
        return false;
    }
    // Something else may have deleted it since lstat; that counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Set(why, Reason(errno));
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

// [SECTION] Opening

int OpenAppend(const std::filesystem::path& path, std::string* why) {
    // O_NOFOLLOW makes a final link fail with ELOOP, and O_NONBLOCK keeps a FIFO without a reader
    // from hanging the open.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        Set(why, errno == ELOOP ? std::string("a symbolic link is in the way") : Reason(errno));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Set(why, KindOf(st.st_mode) + " is in the way");
        ::close(fd);
        return -1;
    }
    return fd;
}

int CreateFresh(const std::filesystem::path& path, std::string* why) {
    if (!Remove(path, why)) return -1;
    // O_EXCL makes this fail, rather than reuse the file, if something appears at the path after
    // Remove.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) Set(why, Reason(errno));
    return fd;
}

// [SECTION] Folder lock

FolderLock::~FolderLock() {
    Unlock();
}

bool FolderLock::Lock(const std::filesystem::path& folder, std::string* why) {
    // Any earlier lock is given up first, so a failed Lock leaves the object holding nothing.
    Unlock();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Set(why, Reason(errno));
        return false;
    }
    // LOCK_NB returns at once with EWOULDBLOCK instead of waiting for the holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        Set(why, errno == EWOULDBLOCK ? std::string("another process holds it") : Reason(errno));
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool FolderLock::IsLocked(const std::filesystem::path& folder) const {
    struct stat held {
    }, now{};
    if (fd_ < 0 || ::fstat(fd_, &held) != 0 || ::stat(folder.c_str(), &now) != 0) return false;
    // Device and inode together identify a folder. The open descriptor keeps the old inode in use,
    // so a folder made again at the same path gets a different one.
    return held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

void FolderLock::Unlock() {
    // Closing the descriptor is what releases the flock.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform::Files
