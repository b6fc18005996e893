#include "platform/core/Log.h"

#include <cstdio>
#include <string>

#include <mutex>
#include "platform/core/Files.h"

namespace platform::Log {
namespace {
struct State {
    std::mutex mutex;
    int file = -1;
    Sink sink;
    bool quiet = false;
};
State& GetState() {
    static State state;
    return state;
}
void Write(bool isError, std::string_view line) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (!s.quiet) {
        std::fprintf(stderr, "%s%.*s\n", isError ? "error: " : "", static_cast<int>(line.size()),
                     line.data());
    }
    if (s.file >= 0) {
        std::string text = isError ? "error: " : "";
        text.append(line);
        text += '\n';
        Files::WriteAll(s.file, text);
    }
    if (s.sink) s.sink(isError, line);
}
}  // namespace

void Info(std::string_view line) {
    Write(false, line);
}
void Error(std::string_view line) {
    Write(true, line);
}

void OpenFile(const std::filesystem::path& path) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    Files::Close(s.file);
    // A fresh file, created exclusively: a link planted at the name is removed, never written through.
    std::string why;
    s.file = Files::CreateFresh(path, &why);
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

}  // namespace platform::Log
