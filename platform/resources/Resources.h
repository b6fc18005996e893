#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Everything shipped with the app, read through one reader (SDL's, which also reads an Android package).
// Resource paths carry no extension: "UI/UIMyComputer", "Localization/English".
namespace Resources {
void SetRoot(std::filesystem::path root);
const std::filesystem::path& Root();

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
// The full path of a shipped file, for libraries that open files themselves (fonts, pictures).
std::filesystem::path FullPath(std::string_view relativePath);
}  // namespace Resources

}  // namespace platform
