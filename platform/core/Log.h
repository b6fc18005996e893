#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The game's log: normal and error lines, to standard error and to "log.txt" in the data folder.
namespace Log {
void Info(std::string_view line);
void Error(std::string_view line);
// A line longer than this is cut there and says how long it was.
constexpr size_t kMaxLineBytes = 512;
// When the file passes this size it becomes "NAME.1.EXT" (replacing the copy before) and a fresh file
// takes the next lines, so a flood of lines costs at most twice this on disk.
constexpr size_t kMaxFileBytes = 4u * 1024 * 1024;
// Input quoted in a line: the text in double quotes when short, else its first few characters and its
// length, so a huge bad value never makes a huge line.
std::string Quote(std::string_view text);

// Starts writing the lines of this run to a fresh file (the previous run's file is replaced).
void OpenFile(const std::filesystem::path& path);
void CloseFile();
// Tests capture lines here; the sink sees every line with its error flag. Pass nullptr to remove.
using Sink = std::function<void(bool isError, std::string_view line)>;
void SetSink(Sink sink);
// Silences standard error (the file and the sink still get every line).
void SetQuiet(bool quiet);

// Faults found while reading many entries, logged as one error line per kind with its count
// ("... (3 times)") when Flush is called or the tally goes away. A kind is a fixed text.
class Tally {
public:
    Tally() = default;
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;
    ~Tally() { Flush(); }
    void Add(std::string kind);
    void Flush();
    // Forgets what was counted: nothing is logged.
    void Clear() { kinds_.clear(); }
    // Counts what `other` counted, as if each of its Adds had come here, and empties it.
    void Take(Tally& other);

private:
    void Count(std::string kind, size_t times);
    std::vector<std::pair<std::string, size_t>> kinds_;  // in the order first seen; few kinds
};
// A misuse of an interface (a node made its own ancestor, a second subscription): one error line that
// names the fault and where the check stands. The call then does nothing.
void Misuse(std::string_view what, const char* function, const char* file, int line);
}  // namespace Log

}  // namespace platform

// Checks for misuse at the top of a call: when `cond` holds, says so in one error line and returns
// (FAIL_COND_V_MSG: returns `value`).
#define FAIL_COND_MSG(cond, msg)                                                   \
    do {                                                                           \
        if (cond) {                                                                \
            ::platform::Log::Misuse(msg, __func__, __FILE__, __LINE__);            \
            return;                                                                \
        }                                                                          \
    } while (false)
#define FAIL_COND_V_MSG(cond, value, msg)                                          \
    do {                                                                           \
        if (cond) {                                                                \
            ::platform::Log::Misuse(msg, __func__, __FILE__, __LINE__);            \
            return value;                                                          \
        }                                                                          \
    } while (false)
