// The cost of reading large files the player can change: a 60 MB valid data_server.json (a long error
// list, and one huge date), a 60 MB file of nesting, a 60 MB player.json of lists under a key the game
// does not use, and a 16 MB automation script. The file is made first; then each is read in a child
// process of its own, which prints the time and its peak memory over what it held when it started.
//   SaveLoadBench
// Nothing is asserted; run it after changing how saves or scripts are read.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "model/Data.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"

namespace fs = std::filesystem;

namespace {
constexpr size_t kSize = 60u << 20;

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string ErrorList() {
    std::string s = R"({"hasRecord": true, "serverStarted": true, "errors": [)";
    const std::string entry = "\n    {\n      \"id\": 3,\n      \"x\": -120.5,\n      \"y\": 44.25\n    }";
    for (bool first = true; s.size() + entry.size() + 8 < kSize; first = false)
        s += (first ? "" : ",") + entry;
    return s + "\n  ]\n}\n";
}

std::string HugeDate() {
    return R"({"hasRecord": true, "lastSolveDate": ")" + std::string(kSize - 64, '7') + "\"}\n";
}

std::string Nesting() {
    return "{\"a\":" + std::string(kSize - 8, '[');
}

std::string UnusedLists() {
    std::string s = R"({"joinVersion": "2.30", "notes": [)";
    for (bool first = true; s.size() + 24 < kSize; first = false) s += first ? "[1, 2, 3]" : ", [1, 2, 3]";
    return s + "]}\n";
}

// Prepares, then runs `work` in a child process and prints its time and the memory it took. The child
// starts with what this process holds then (a child's peak starts there), so what making the input cost
// is not hidden in its figure.
void Measure(const char* what, const std::function<void()>& prepare,
             const std::function<std::string()>& work) {
    prepare();
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        const long before = PeakKb();
        const auto start = std::chrono::steady_clock::now();
        const std::string result = work();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-44s %6.2f s  %7ld KB over the %ld KB before  (%s)\n", what, seconds, PeakKb() - before,
                    before, result.c_str());
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("%-44s failed (status %d)\n", what, status);
}

std::string LoadData() {
    platform::Prefs::Reload();
    platform::Engine engine(
        std::make_unique<platform::VirtualClock>(*platform::Clock::ParseUtc("2026-01-01T12:00:00Z")), 1);
    platform::Node& node = *engine.GetScene().Root().AddChild(std::make_unique<platform::Node>("Data"));
    Data* data = node.AddComponent<Data>();
    data->serverVersion = node.AddComponent<DataServerVersion>();
    data->record = node.AddComponent<DataRecord>();
    data->Init();
    return std::to_string(data->server->errors.size()) + " errors loaded, joined at " +
           data->player->joinVersion;
}
}  // namespace

int main() {
    platform::Log::SetQuiet(true);
    const fs::path dir = fs::temp_directory_path() / ("save-load-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    platform::DataFolder::SetRoot(dir);
    auto save = [&](const char* name, std::string (*make)()) {
        return [&dir, name, make] {
            fs::remove(dir / "data_server.json");
            fs::remove(dir / "player.json");
            std::ofstream(dir / name, std::ios::binary) << make();
        };
    };
    Measure("data_server.json, 60 MB of errors", save("data_server.json", ErrorList), LoadData);
    Measure("data_server.json, a 60 MB date", save("data_server.json", HugeDate), LoadData);
    Measure("data_server.json, 60 MB of nesting", save("data_server.json", Nesting), LoadData);
    Measure("player.json, 60 MB of lists it does not use", save("player.json", UnusedLists), LoadData);
    std::string script;
    Measure(
        "script, 16 MB of 'expect ... text a'",
        [&script] {
            while (script.size() + 20 < platform::ScriptRunner::kMaxScriptBytes)
                script += "expect A text a\n";
        },
        [&script] {
            std::string error;
            auto parsed = platform::ScriptRunner::Parse(std::move(script), error);
            return parsed ? std::to_string(parsed->Size()) + " commands" : error;
        });
    fs::remove_all(dir);
    return 0;
}
