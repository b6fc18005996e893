#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace platform::Log {
namespace {
struct State {
    std::mutex mutex;
    std::ofstream file;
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
    if (s.file.is_open()) {
        s.file << (isError ? "error: " : "") << line << '\n';
        s.file.flush();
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
    s.file.close();
    s.file.open(path, std::ios::out | std::ios::trunc);
}

void CloseFile() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.file.close();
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
