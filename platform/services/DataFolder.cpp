/*
 * Maps plain file names to paths under one root and reads, writes, deletes or sets aside the files
 * there. The root, the folder lock and the names held back live in one process-wide State. The
 * calls that take a name check it with IsValidName before touching the disk, and those that change
 * files also ask Writable. The expected order is SetRoot, then Claim, then file access, and
 * Release at the end; without a claim, Writable doesn't guard against a replaced folder.
 */
#include "platform/services/DataFolder.h"

#include <fmt/format.h>
#include <set>

#include "platform/core/Log.h"

namespace platform::DataFolder {
namespace {
struct State {
    std::filesystem::path root = ".";
    // The transparent comparison lets IsHeldBack look up a string_view without building a string.
    std::set<std::string, std::less<>> heldBack;
    Files::FolderLock lock;
    bool lost = false;  // the claimed folder went away; nothing more is written
};
State& Get() {
    static State state;
    return state;
}

std::string BadName(std::string_view name, int n) {
    return fmt::format("{}.bad.{}", name, n);
}

// Shifts NAME.bad.1 .. NAME.bad.(k-1) up by one, dropping NAME.bad.k, then moves NAME to NAME.bad.1.
// Each step moves into a free slot, so a crash in between leaves a gap, never a lost copy.
bool Rotate(std::string_view name, std::string& why) {
    const auto& root = Get().root;
    if (!Files::Remove(root / BadName(name, kBadCopies), &why)) {
        why = fmt::format("{}: {}", BadName(name, kBadCopies), why);
        return false;
    }
    // Runs from the oldest down so that each target is already empty: with five copies kept, 4
    // moves to 5, then 3 to 4, 2 to 3 and 1 to 2. Missing numbers are skipped.
    for (int i = kBadCopies - 1; i >= 1; --i) {
        auto from = root / BadName(name, i);
        if (Files::Present(from) && !Files::MoveAside(from, root / BadName(name, i + 1), &why)) return false;
    }
    return Files::MoveAside(root / std::string(name), root / BadName(name, 1), &why);
}
}  // namespace

void SetRoot(std::filesystem::path root) {
    State& s = Get();
    // The lock belongs to the old folder, so a new root needs a new Claim. Setting the same root
    // again keeps the lock but still forgets the lost flag and the held-back names.
    if (root != s.root) s.lock.Unlock();
    s.root = std::move(root);
    s.lost = false;
    s.heldBack.clear();
}
const std::filesystem::path& Root() {
    return Get().root;
}

bool IsValidName(std::string_view name) {
    // The leading dot rule also refuses "." and "..", and with separators refused below, a name
    // stays a single path component.
    if (name.empty() || name.size() > 200 || name[0] == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
    return true;
}

std::optional<std::filesystem::path> PathOf(std::string_view name) {
    if (!IsValidName(name)) {
        Log::Error(fmt::format("refused data file name \"{}\"", name));
        return std::nullopt;
    }
    return Get().root / std::string(name);
}

bool Exists(std::string_view name) {
    auto p = PathOf(name);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a regular file doesn't count. An error
    // gives a status that isn't regular, hence false.
    return p && std::filesystem::is_regular_file(std::filesystem::symlink_status(*p, ec));
}

Files::ReadResult ReadFile(std::string_view name) {
    auto p = PathOf(name);
    if (!p) return {Files::ReadStatus::Unreadable, {}, "not a data file name"};
    return Files::ReadRegular(*p, kMaxFileBytes);
}

std::optional<std::string> Read(std::string_view name) {
    auto r = ReadFile(name);
    if (r.status != Files::ReadStatus::Ok) return std::nullopt;
    return std::move(r.data);
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents) {
    std::string why;
    if (Files::WriteAtomic(path, contents, &why)) return true;
    Log::Error(fmt::format("can't write {}: {}", path.string(), why));
    return false;
}

bool Writable() {
    State& s = Get();
    if (s.lost) return false;
    // The lock is compared with what is at the root now; a mismatch sets `lost`, which lasts until
    // SetRoot, so the error is logged once.
    if (!s.lock.Held() || s.lock.IsLocked(s.root)) return true;
    s.lost = true;
    Log::Error(
        fmt::format("the data folder {} was removed or replaced while the game ran; nothing more "
                    "will be saved this run",
                    s.root.string()));
    return false;
}

bool WriteAtomic(std::string_view name, std::string_view contents) {
    auto p = PathOf(name);
    if (!p || IsHeldBack(name) || !Writable()) return false;
    return WriteFileAtomic(*p, contents);
}

bool Copy(std::string_view from, std::string_view to) {
    auto data = Read(from);
    // Tests whether the read succeeded, not the length, so an empty file is copied too.
    return data && WriteAtomic(to, *data);
}

bool Delete(std::string_view name) {
    auto p = PathOf(name);
    if (!p || IsHeldBack(name) || !Files::Present(*p) || !Writable()) return false;
    std::string why;
    if (Files::Remove(*p, &why)) return true;
    Log::Error(fmt::format("can't delete {}: {}", p->string(), why));
    return false;
}

bool SetAsideBecause(std::string_view name, std::string_view problem, std::string_view consequence) {
    if (!IsValidName(name) || !Writable()) return false;
    std::string moveError;
    if (Rotate(name, moveError)) {
        Log::Error(
            fmt::format("{} {}; {}, the file was moved to {}", name, problem, consequence, BadName(name, 1)));
        return true;
    }
    // The unusable file may still be in place, so from here on WriteAtomic and Delete refuse its
    // name.
    Get().heldBack.emplace(name);
    Log::Error(fmt::format("{} {} and can't be moved aside ({}); {}, and {} will not be saved this run", name,
                           problem, moveError, consequence, name));
    return false;
}

bool SetAside(std::string_view name, std::string_view why, std::string_view consequence) {
    return SetAsideBecause(name, fmt::format("is unreadable ({})", why), consequence);
}

bool Present(std::string_view name) {
    auto p = PathOf(name);
    return p && Files::Present(*p);
}

bool IsHeldBack(std::string_view name) {
    const auto& held = Get().heldBack;
    return held.find(name) != held.end();
}

bool Claim(std::string* why) {
    State& s = Get();
    // The lock comes first because leftover temporary files could otherwise belong to another
    // running game that is still writing them.
    if (!s.lock.Lock(s.root, why)) return false;
    Files::RemoveLeftovers(s.root);
    return true;
}

void Release() {
    Get().lock.Unlock();
}

}  // namespace platform::DataFolder
