#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The game's log: normal and error lines, to standard error and to "log.txt" in the data folder.
namespace Log {
void Info(std::string_view line);
void Error(std::string_view line);
// Starts writing the lines of this run to a fresh file (the previous run's file is replaced).
void OpenFile(const std::filesystem::path& path);
void CloseFile();
// Tests capture lines here; the sink sees every line with its error flag. Pass nullptr to remove.
using Sink = std::function<void(bool isError, std::string_view line)>;
void SetSink(Sink sink);
// Silences standard error (the file and the sink still get every line).
void SetQuiet(bool quiet);
}  // namespace Log

}  // namespace platform
