#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The app's private data folder. Files are named by plain file names ("player.json"): a name with a
// folder part, "..", or a leading dot is refused, so no name can reach outside the folder.
namespace DataFolder {
void SetRoot(std::filesystem::path root);
const std::filesystem::path& Root();
bool IsValidName(std::string_view name);
// The full path of a file in the folder; nullopt for an invalid name.
std::optional<std::filesystem::path> PathOf(std::string_view name);
bool Exists(std::string_view name);
std::optional<std::string> Read(std::string_view name);
// Replaces the file atomically: a temporary file in the same folder, flushed to disk, renamed over the
// old one, and the folder flushed; a crash at any moment leaves the old file or the new one, whole.
bool WriteAtomic(std::string_view name, std::string_view contents);
bool Copy(std::string_view from, std::string_view to);
bool Delete(std::string_view name);
// Writes a file atomically at any path (used for the folder's own files and by tests).
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents);
}  // namespace DataFolder

}  // namespace platform
