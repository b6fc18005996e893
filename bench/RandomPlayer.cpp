// The random player: a seeded stream of taps, button presses, drags, trips to the background with time
// away, clock jumps and mini-game entries, played by the real headless game on a fresh data folder. After
// every step it checks that the saved errors match the open error windows and the total, and that every
// saved file reads back; it samples the game's memory every 1,000 steps and fails when the end is well
// above the start. Prints the figures; exit status 1 on a fault.
//   RandomPlayer [STEPS (100000)] [SEED (1)] [DATA_DIR]
// `make soak` runs 100,000 steps; CTest runs a short one.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int kWidth = 1280, kHeight = 720;
constexpr long kReportEvery = 1000;

struct Sample {
    long step, rssKb, peakKb;
};

// One random step of play, as script lines.
std::string Step(std::mt19937_64& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int roll = pick(0, 99);
    if (roll < 35) return "call tap-button " + std::to_string(pick(0, 1 << 20)) + "\nframes 2\n";
    if (roll < 60)
        return "tap " + std::to_string(pick(0, kWidth - 1)) + " " + std::to_string(pick(0, kHeight - 1)) +
               "\n";
    if (roll < 70)
        return "drag " + std::to_string(pick(0, kWidth - 1)) + " " + std::to_string(pick(0, kHeight - 1)) +
               " " + std::to_string(pick(0, kWidth - 1)) + " " + std::to_string(pick(0, kHeight - 1)) +
               " 4\n";
    if (roll < 78)  // away from the game for up to half a day
        return "background\nframes 1\nclock +" + std::to_string(pick(0, 43200)) + "\nforeground\n";
    if (roll < 82) return "clock +" + std::to_string(pick(1, 900)) + "\n";
    if (roll < 86) return "call minigame-enter\n";
    if (roll < 90) return "call minigame-close\n";  // as a crash closes whatever mini-game is open
    return "wait " + std::to_string(pick(1, 30) / 10.0) + "\n";
}

std::string Script(long steps, uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::string s = "frames 30\ncall stay-open\ncall memory-report\n";
    for (long i = 1; i <= steps; ++i) {
        s += Step(rng);
        // Title bars drag error windows; a dragged window keeps its saved place, so places are not compared.
        s += "frames 2\ncall server-check-saved anywhere\ncall data-check-files\n";
        if (i % kReportEvery == 0 || i == steps) s += "call memory-report\n";
    }
    return s + "quit\n";
}
}  // namespace

int main(int argc, char** argv) {
    const long steps = argc > 1 ? std::atol(argv[1]) : 100000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const fs::path dir = argc > 3 ? fs::path(argv[3])
                                  : fs::temp_directory_path() / ("random-player-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // A player past the setup and the tutorials, so that the stream reaches every screen of the desktop.
    std::ofstream(dir / "data" / "prefs.json")
        << R"({"Version": "2.35", "FTUE:Step": 8, "FTUE:MiniGameBlock:Common": 1})"
        << "\n";
    const fs::path script = dir / "script.txt";
    std::ofstream(script) << Script(steps, seed);

    int out[2];
    if (pipe(out) != 0) return 1;
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string data = (dir / "data").string(), file = script.string(),
                          seedText = std::to_string(seed);
        execl(SITTER_BINARY, SITTER_BINARY, "--headless", "--data-dir", data.c_str(), "--assets",
              SITTER_BUILD_ASSETS, "--seed", seedText.c_str(), "--clock", "2026-01-01T12:00:00Z", "--script",
              file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::vector<Sample> samples;
    std::vector<std::string> other;
    FILE* in = fdopen(out[0], "r");
    char line[4096];
    while (std::fgets(line, sizeof line, in)) {
        long rss = 0, peak = 0;
        if (std::sscanf(line, "memory rss=%ld peak=%ld", &rss, &peak) == 2) {
            const long step = samples.empty() ? 0 : std::min(steps, long(samples.size()) * kReportEvery);
            samples.push_back({step, rss, peak});
        } else {
            other.emplace_back(line);
        }
    }
    fclose(in);
    int status = 0;
    waitpid(child, &status, 0);
    const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::printf(
        "random player: %ld steps, seed %llu, %ld invariant checks (saved errors and files after each "
        "step)\n",
        steps, static_cast<unsigned long long>(seed), 2 * steps);
    for (const std::string& l : other) std::printf("  game: %s", l.c_str());
    if (!finished) {
        std::printf("FAULT: the game stopped with status %d (see above; data folder %s)\n",
                    WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), (dir / "data").c_str());
        return 1;
    }
    if (samples.size() < 2) {
        std::printf("FAULT: no memory figures\n");
        return 1;
    }
    // The start is the first sample after the first 1,000 steps (every screen warmed up), or the first one.
    const Sample& start = samples.size() > 2 ? samples[1] : samples[0];
    const Sample& end = samples.back();
    std::printf("memory: start (step %ld) rss %ld KB, peak %ld KB; end (step %ld) rss %ld KB, peak %ld KB\n",
                start.step, start.rssKb, start.peakKb, end.step, end.rssKb, end.peakKb);
    // Flat: what the game holds at the end is within a quarter (and 16 MB) of what it held at the start.
    // Under AddressSanitizer freed memory is held back on purpose, so there the figures are only shown.
#if defined(__SANITIZE_ADDRESS__)
    const bool judgeMemory = false;
#else
    const bool judgeMemory = true;
#endif
    if (judgeMemory && end.rssKb > start.rssKb + start.rssKb / 4 + 16 * 1024) {
        std::printf("FAULT: memory grew from %ld KB to %ld KB\n", start.rssKb, end.rssKb);
        return 1;
    }
    fs::remove_all(dir);
    return 0;
}
