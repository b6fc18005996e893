#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

struct SDL_RWops;

namespace platform {

// Everything shipped with the app, read through one reader (SDL's, which also reads an Android package).
// Resource paths carry no extension: "UI/UIMyComputer", "Localization/English".
namespace Resources {
void SetRoot(std::filesystem::path root);
const std::filesystem::path& Root();

// Where shipped files come from. The default opens Root()/PATH with SDL_RWFromFile: a folder on a desktop
// or in a page; on Android, with an empty root, the asset inside the app's package. Another source (the
// tests' files in memory) hands out its own SDL streams. An opener returns nullptr for a file it doesn't
// have, and says in `why` when the file is there but can't be read.
using Opener = std::function<SDL_RWops*(const std::string& relativePath, std::string& why)>;
// An empty opener brings the default back.
void SetOpener(Opener opener);
// The one way in to a shipped file: an SDL stream the caller closes, or nullptr (missing, or `why` set).
SDL_RWops* Open(std::string_view relativePath, std::string& why);

// The largest shipped file read.
constexpr size_t kMaxPackedBytes = 64u * 1024 * 1024;
// The packed-file reader: a shipped file by its relative path with extension, whole; nullopt when absent,
// and also when it can't be read (a folder, larger than kMaxPackedBytes), with one line saying so in
// `error` when given, else in the log.
std::optional<std::string> ReadPacked(std::string_view relativePath, std::string* error = nullptr);
// A UTF-8 text asset ("<path>.txt").
std::optional<std::string> LoadText(std::string_view resourcePath);
// A configuration asset or template ("<path>.json"). Absent: nullopt quietly. Unreadable or not JSON:
// nullopt and `error` says why (when given).
// Shipped JSON may nest this deep: a template's tree of up to 100 nodes takes two levels a node.
constexpr int kMaxJsonDepth = 256;
std::optional<nlohmann::json> LoadJson(std::string_view resourcePath, std::string* error = nullptr);
bool Exists(std::string_view relativePath);
// The full path of a shipped file in the default source (what a log line names).
std::filesystem::path FullPath(std::string_view relativePath);
}  // namespace Resources

}  // namespace platform
