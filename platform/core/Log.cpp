/*
 * Formats log lines and sends each one to standard error, the open log file and the sink, as far
 * as each is in use. Info, Error and Misuse all end in Write, which works on the one shared State
 * under its mutex, so lines from several threads don't mix. A file descriptor below 0 means no
 * file is being written. Tally counts on its own, without the lock, and reports through Error when
 * flushed.
 */
#include "platform/core/Log.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstdio>
#include <string>

#include <mutex>
#include "platform/core/Files.h"

namespace platform::Log {
namespace {
struct State {
    std::mutex mutex;
    int file = -1;
    std::filesystem::path path;
    size_t fileBytes = 0;
    Sink sink;
    bool quiet = false;
};
State& GetState() {
    static State state;
    return state;
}

// The length of the longest prefix of `text` of at most `max` bytes that ends on a whole UTF-8 character.
size_t CutAt(std::string_view text, size_t max) {
    if (text.size() <= max) return text.size();
    // text[n] is the first byte left out. While it is a UTF-8 continuation byte the cut would
    // split a character, so n steps back: "aé" is 3 bytes, and with max 2 it is cut to "a".
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

// "log.txt" gives "log.1.txt": the extension comes off, then goes back on behind ".1".
std::filesystem::path OlderCopy(const std::filesystem::path& path) {
    std::filesystem::path older = path;
    older.replace_extension();
    older += ".1" + path.extension().string();
    return older;
}

// Called with the lock held, before a line that would take the file past its cap.
void Rotate(State& s) {
    Files::Close(s.file);
    s.file = -1;
    s.fileBytes = 0;
    const std::filesystem::path older = OlderCopy(s.path);
    // On failure the descriptor stays -1, so later lines reach only standard error and the sink
    // until OpenFile is called again.
    if (!Files::Remove(older) || !Files::MoveAside(s.path, older)) return;
    s.file = Files::CreateFresh(s.path);
}

void Write(bool isError, std::string_view whole) {
    std::string cut;
    std::string_view line = whole;
    if (whole.size() > kMaxLineBytes) {
        cut = fmt::format("{}... (a line of {} bytes)", whole.substr(0, CutAt(whole, kMaxLineBytes)),
                          whole.size());
        line = cut;
    }
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (!s.quiet) {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", isError ? "error: " : "", static_cast<int>(line.size()),
                     line.data());
    }
    if (s.file >= 0) {
        std::string text = isError ? "error: " : "";
        text.append(line);
        text += '\n';
        // The prefix and newline count towards the cap, and the check comes before the write.
        // Rotate may leave no file, hence the second test of the descriptor.
        if (s.fileBytes + text.size() > kMaxFileBytes) Rotate(s);
        if (s.file >= 0 && Files::WriteAll(s.file, text)) s.fileBytes += text.size();
    }
    // The sink runs with the mutex held, so it must not log or call SetSink: the mutex is not
    // recursive.
    if (s.sink) s.sink(isError, line);
}
}  // namespace

void Info(std::string_view line) {
    Write(false, line);
}
void Error(std::string_view line) {
    Write(true, line);
}

void Misuse(std::string_view what, const char* function, const char* file, int line) {
    // Leading "../" steps of a relative build path are dropped: "../../core/Node.cpp" is logged as
    // "core/Node.cpp".
    std::string_view where = file ? file : "";
    while (where.starts_with("../")) where.remove_prefix(3);
    Write(true, fmt::format("{} ({}, {}:{})", what, function ? function : "", where, line));
}

void OpenFile(const std::filesystem::path& path) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    Files::Close(s.file);
    // A fresh file, created exclusively: a link planted at the name is removed, never written through.
    std::string why;
    s.file = Files::CreateFresh(path, &why);
    s.path = path;
    s.fileBytes = 0;
    if (s.file < 0 && !s.quiet)
        std::fprintf(stderr, "error: can't write %s: %s\n", path.string().c_str(), why.c_str());
}

void CloseFile() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    Files::Close(s.file);
    s.file = -1;
}

void SetSink(Sink sink) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void SetQuiet(bool quiet) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

std::string Quote(std::string_view text) {
    constexpr size_t kShown = 40;
    if (text.size() <= kShown) return fmt::format("\"{}\"", text);
    return fmt::format("\"{}...\" ({} bytes)", text.substr(0, CutAt(text, kShown)), text.size());
}

void Tally::Add(std::string kind) {
    Count(std::move(kind), 1);
}

void Tally::Take(Tally& other) {
    for (auto& [kind, count] : other.kinds_) Count(std::move(kind), count);
    other.kinds_.clear();
}

void Tally::Count(std::string kind, size_t times) {
    auto it = std::find_if(kinds_.begin(), kinds_.end(), [&](const auto& k) { return k.first == kind; });
    if (it != kinds_.end())
        it->second += times;
    else
        kinds_.emplace_back(std::move(kind), times);
}

void Tally::Flush() {
    for (const auto& [kind, count] : kinds_)
        Error(count == 1 ? kind : fmt::format("{} ({} times)", kind, count));
    kinds_.clear();
}

}  // namespace platform::Log
