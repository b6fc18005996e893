#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Careful file access for everything the game reads from or writes to a folder that someone else may
// have tampered with: reads take only regular files under a size cap, writes never follow a final
// symbolic link and replace files atomically. The one place with operating-system file calls.
namespace Files {

enum class ReadStatus { Ok, Missing, Unreadable };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string data;    // the whole file when Ok
    std::string reason;  // why it is Unreadable ("not a regular file", "larger than 64 MB", ...)
};

// Reads a regular file whole. A symbolic link, folder, FIFO or device is Unreadable and never opened
// in a way that could block; so is a file larger than `maxBytes`.
ReadResult ReadRegular(const std::filesystem::path& path, size_t maxBytes);

// Replaces the file atomically: a uniquely named temporary file created exclusively in the same folder
// (".NAME.XXXXXX.tmp"), flushed to disk, renamed over the old one, and the folder flushed. A crash at any
// moment leaves the old file or the new one, whole. A symbolic link at `path` is replaced, never written
// through; anything else that is not a regular file (a folder, a device) is refused. On failure nothing
// is left behind and `why` (when given) says what went wrong.
bool WriteAtomic(const std::filesystem::path& path, std::string_view contents, std::string* why = nullptr);

// Whether a file name is one of WriteAtomic's temporary files.
bool IsTemporaryName(std::string_view fileName);
// Deletes the temporary files that a killed writer left in `folder` (links are removed, not followed).
// Returns how many were removed.
int RemoveLeftovers(const std::filesystem::path& folder);

// Moves `path` to `to` (the same folder), whatever it is (a link is moved, not followed), and flushes
// the folder. Fails rather than replace something at `to`.
bool MoveAside(const std::filesystem::path& path, const std::filesystem::path& to,
               std::string* why = nullptr);
// Deletes a file or link (never a folder) and flushes the folder. Missing counts as done.
bool Remove(const std::filesystem::path& path, std::string* why = nullptr);
// Whether something (of any kind, a dangling link too) is at `path`.
bool Present(const std::filesystem::path& path);

// A file opened for appending lines (an event log) or for this run's lines (a fresh log): -1 when it
// can't be opened, a link or anything but a regular file at `path` included.
int OpenAppend(const std::filesystem::path& path, std::string* why = nullptr);
// Replaces whatever file or link is at `path` by a new empty file created exclusively.
int CreateFresh(const std::filesystem::path& path, std::string* why = nullptr);
bool WriteAll(int fd, std::string_view data);
// Appends `data` whole or not at all: a write that stops short (a full disk) is cut off again, so the
// file ends where it ended before.
bool AppendWhole(int fd, std::string_view data);
void Close(int fd);

// Told after each change is made durable (a file replaced, removed or set aside, an appended file
// closed). A platform whose file system lives in memory (the browser's) copies it to lasting storage then.
using SyncListener = void (*)();
void SetSyncListener(SyncListener listener);

// An exclusive lock on a folder, held until Unlock or the end of the process; false when another
// process holds it. Nothing is created or changed in the folder.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Lock(const std::filesystem::path& folder, std::string* why = nullptr);
    void Unlock();
    bool Held() const { return fd_ >= 0; }
    // Whether `folder` is still the folder that was locked: false once it was removed, or removed and
    // made again (a new folder at the same path is not locked by anyone).
    bool IsLocked(const std::filesystem::path& folder) const;

private:
    int fd_ = -1;
};

}  // namespace Files

}  // namespace platform
