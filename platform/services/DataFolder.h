#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Files.h"

namespace platform {

// The app's private data folder. Files are named by plain file names ("player.json"): a name with a
// folder part, "..", or a leading dot is refused, so no name can reach outside the folder.
namespace DataFolder {
// The largest file the game reads from the folder; anything larger counts as unreadable.
constexpr size_t kMaxFileBytes = 64u * 1024 * 1024;
// How many set-aside copies of one file are kept ("NAME.bad.1" is the newest, "NAME.bad.5" the oldest).
constexpr int kBadCopies = 5;

void SetRoot(std::filesystem::path root);
const std::filesystem::path& Root();
bool IsValidName(std::string_view name);
// The full path of a file in the folder; nullopt for an invalid name.
std::optional<std::filesystem::path> PathOf(std::string_view name);
// A regular file (not a link) of that name is there.
bool Exists(std::string_view name);
// Missing, read whole, or unreadable (not a regular file, a link, larger than kMaxFileBytes, an error).
Files::ReadResult ReadFile(std::string_view name);
// The contents when the file could be read.
std::optional<std::string> Read(std::string_view name);
// Replaces the file atomically (see Files::WriteAtomic); refused for a file held back this run.
bool WriteAtomic(std::string_view name, std::string_view contents);
bool Copy(std::string_view from, std::string_view to);
bool Delete(std::string_view name);
// Writes a file atomically at any path (used for the folder's own files and by tests).
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents);

// A file that exists but can't be used (`why`) is moved aside to NAME.bad.1, the older copies shifted
// up and the oldest beyond kBadCopies dropped, with one error line saying so and what happens instead
// (`consequence`, "starting fresh"). When it can't be moved aside it is held back: it is never
// written or deleted this run, and the line says that too. Returns whether it was moved.
bool SetAside(std::string_view name, std::string_view why, std::string_view consequence);
// The same for a readable file that must not be used: `problem` completes "NAME ..." in the line
// ("is left from an older version").
bool SetAsideBecause(std::string_view name, std::string_view problem, std::string_view consequence);
// Whether anything (a file of any kind, a link) has that name.
bool Present(std::string_view name);
// Whether the file is held back this run.
bool IsHeldBack(std::string_view name);

// Takes the folder for this process: false, with the reason in `why`, when another running game has
// it. Then removes the temporary files of a writer that was killed. Nothing is touched when it fails.
bool Claim(std::string* why = nullptr);
void Release();
// False once the claimed folder was removed or replaced while the game runs: another game may have
// claimed the new one, so nothing more is written this run (said in one line the first time).
// True when the folder was never claimed (tests, tools).
bool Writable();
}  // namespace DataFolder

}  // namespace platform
