// The save soak: runs a saving game process many times, kills each one with SIGKILL at a random moment
// while it saves, and checks after every kill that each file in the data folder is whole and that the
// next start removes the killed writer's temporary files. Prints the figures; exit status 1 on a fault.
//   SaveSoak [RUNS (1000)] [SEED (1)]
// Not part of the test suite (it takes about a minute); run it with `make soak`.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"

namespace fs = std::filesystem;
using platform::DataFolder::kMaxFileBytes;
namespace DataFolder = platform::DataFolder;
namespace Files = platform::Files;

namespace {

uint64_t Check(const std::string& s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A save that carries its own check, so a mix of two versions or a cut-off file is seen.
std::string Save(uint64_t seq, size_t size) {
    std::string padding(size, char('a' + seq % 26));
    nlohmann::ordered_json j;
    j["seq"] = seq;
    j["padding"] = padding;
    j["check"] = Check(padding);
    return j.dump(2) + "\n";
}

// The game's saving, as fast as it can: the two save files, a preference and an event a round.
// `started` is told once the start is over (the folder taken, leftovers removed).
[[noreturn]] void Writer(const fs::path& dir, unsigned seed, int started) {
    platform::Log::SetQuiet(true);
    DataFolder::SetRoot(dir);
    std::string why;
    if (!DataFolder::Claim(&why)) {
        std::fprintf(stderr, "writer can't take the folder: %s\n", why.c_str());
        _exit(3);
    }
    platform::Prefs::Reload();
    const char ready = 1;
    if (write(started, &ready, 1) != 1) _exit(4);
    close(started);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<size_t> size(1, 384 * 1024);
    for (uint64_t seq = 0;; ++seq) {
        DataFolder::WriteAtomic("data_server.json", Save(seq, size(rng)));
        DataFolder::WriteAtomic("player.json", Save(seq, size(rng) / 16));
        platform::Prefs::SetInt("SoakRound", int(seq % 1000000));
        int fd = Files::OpenAppend(dir / "analytics.jsonl");
        if (fd >= 0) {
            Files::WriteAll(fd, "{\"time\": \"2026-01-01T12:00:00Z\", \"event\": \"soak_" +
                                    std::to_string(seq) + "\"}\n");
            Files::Close(fd);
        }
    }
}

std::set<std::string> Temporaries(const fs::path& dir) {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (Files::IsTemporaryName(e.path().filename().string())) out.insert(e.path().filename().string());
    return out;
}

// Whether a file that is there is whole: a save with a matching check, preferences that parse, an event
// log whose every line is one JSON object.
bool Whole(const fs::path& dir, const std::string& name, std::string& why) {
    auto r = Files::ReadRegular(dir / name, kMaxFileBytes);
    if (r.status == Files::ReadStatus::Missing) return true;
    if (r.status != Files::ReadStatus::Ok) return why = name + ": " + r.reason, false;
    try {
        if (name == "analytics.jsonl") {
            if (!r.data.empty() && r.data.back() != '\n') return why = name + ": a cut-off last line", false;
            std::istringstream lines(r.data);
            for (std::string line; std::getline(lines, line);)
                if (!nlohmann::json::parse(line).is_object())
                    return why = name + ": a line is not an object", false;
            return true;
        }
        auto j = nlohmann::json::parse(r.data);
        if (!j.is_object()) return why = name + ": not an object", false;
        if (name == "prefs.json") return true;
        if (j.at("check").get<uint64_t>() != Check(j.at("padding").get<std::string>()))
            return why = name + ": the check does not match", false;
        return true;
    } catch (const std::exception& ex) {
        why = name + ": " + ex.what();
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    const unsigned seed = argc > 2 ? unsigned(std::atoi(argv[2])) : 1;
    const fs::path dir = fs::temp_directory_path() / ("sitter-soak-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMicros(0, 25000);

    int killed = 0, midSave = 0, leftoversRemoved = 0, broken = 0, stray = 0;
    std::set<std::string> before;  // what the previous kill left; the next start must remove it
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < runs; ++run) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return std::perror("pipe"), 2;
        pid_t child = fork();
        if (child < 0) return std::perror("fork"), 2;
        if (child == 0) {
            close(pipeFds[0]);
            Writer(dir, seed * 7919u + unsigned(run), pipeFds[1]);
        }
        close(pipeFds[1]);
        char ready = 0;
        const bool started = read(pipeFds[0], &ready, 1) == 1;
        close(pipeFds[0]);
        if (!started) {
            std::fprintf(stderr, "run %d: the writer did not start\n", run);
            return 1;
        }
        usleep(useconds_t(delayMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            std::fprintf(stderr, "run %d: the writer ended by itself with status %d\n", run,
                         WEXITSTATUS(status));
            return 1;
        }
        ++killed;
        const std::set<std::string> now = Temporaries(dir);
        for (auto& name : before) {
            if (now.count(name)) {
                ++stray;
                std::printf("run %d: the start did not remove %s\n", run, name.c_str());
            } else {
                ++leftoversRemoved;
            }
        }
        if (!now.empty()) ++midSave;
        for (const char* name : {"data_server.json", "player.json", "prefs.json", "analytics.jsonl"}) {
            std::string why;
            if (!Whole(dir, name, why)) {
                ++broken;
                std::printf("run %d: %s\n", run, why.c_str());
            }
        }
        before = now;
    }
    // The next start after the last kill.
    DataFolder::SetRoot(dir);
    if (!DataFolder::Claim()) return std::puts("the folder is still taken after every writer died"), 1;
    const int lastLeft = int(before.size());
    stray += int(Temporaries(dir).size());
    leftoversRemoved += lastLeft - int(Temporaries(dir).size());
    DataFolder::Release();
    int badCopies = 0;
    for (auto& e : fs::directory_iterator(dir))
        badCopies += e.path().filename().string().find(".bad.") != std::string::npos;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("save soak: %d runs killed with SIGKILL (seed %u, %.1f s)\n", killed, seed, seconds);
    std::printf("  killed while a save was being written (a temporary file was left): %d\n", midSave);
    std::printf("  temporary files removed by the next start: %d, left behind: %d\n", leftoversRemoved,
                stray);
    std::printf("  files found broken: %d; copies set aside as unreadable: %d\n", broken, badCopies);
    fs::remove_all(dir);
    const bool ok = killed == runs && broken == 0 && stray == 0 && badCopies == 0;
    std::printf("%s\n", ok ? "every file whole after every kill" : "FAULTS FOUND");
    return ok ? 0 : 1;
}
