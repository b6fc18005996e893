// The BugRush tuning bot: plays the shipped mode tunings headless at a human pace and prints what a
// player gets from them. It runs the game's own tick and speed-ramp rules (BugRushTicks) frame by frame
// at 60 frames a second, and answers one open error every 0.4 to 0.8 seconds (the newest window first,
// as a player taps the one on top). Seeded: the same figures every run.
//   BugRushTuningBot [GAMES] [SEED]     (200 games, seed 1 by default)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "minigames/bug_rush/BugRushConfig.h"
#include "minigames/bug_rush/BugRushTicks.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/resources/Resources.h"

using MiniGame::BugRush::BugRushConfig;
namespace Ticks = MiniGame::BugRush::BugRushTicks;

namespace {

constexpr double kFrame = 1.0 / 60;

struct Pace {
    double fastest = 0.4, slowest = 0.8;  // seconds per answer
};

// The player: one answer every Pace seconds while an error is open; idle while none is.
struct Player {
    Pace pace;
    platform::Random random;
    double answerAt = -1;  // < 0: not working on an error

    // Answers due by `now` from `open` (scores of the open windows, oldest first); returns the score solved.
    int Step(double now, std::vector<int>& open) {
        int solved = 0;
        for (;;) {
            if (open.empty()) {
                answerAt = -1;
                return solved;
            }
            if (answerAt < 0) answerAt = now + random.Range(float(pace.fastest), float(pace.slowest));
            if (answerAt > now) return solved;
            solved += open.back();
            open.pop_back();
            // The next window is taken in hand right after the last one closed.
            answerAt = open.empty() ? -1 : answerAt + random.Range(float(pace.fastest), float(pace.slowest));
        }
    }
};

struct GameResult {
    int errors = 0;        // errors that came
    int solvedScore = 0;   // the score on the blue screen
    double realTime = 0;   // play time (real seconds)
    double runClock = 0;   // the window's scaled clock
    int maxOpenScore = 0;  // the highest open score seen
};

// One game as the modes play it: `limit` seconds (the timed modes, open score only shown) or, with
// limit 0, the unlimited game that ends when an error would push the open score above `blueScreenScore`.
GameResult Play(const BugRushConfig& config, int limit, int blueScreenScore, uint64_t seed, Pace pace) {
    platform::Random game(seed);
    Player player{pace, platform::Random(seed * 7919 + 17)};
    GameResult out;
    std::vector<int> open;
    int openScore = 0;
    double deltaTime = 0, noErrorSec = 0;
    int scale = 1;
    // The window's clock runs half a second before the unlimited game's ramp starts.
    out.runClock = limit == 0 ? 0.5 : 0;
    bool ended = false;
    while (!ended) {
        out.realTime += kFrame;
        deltaTime += kFrame * scale;
        out.runClock += kFrame * scale;
        Ticks::RunDueTicks(deltaTime, [&] {
            if (!Ticks::ErrorTick(config, Ticks::TickSeconds, noErrorSec, game)) return true;
            const int kind = game.Range(0, int(config.errorDatas.size()));
            const int score = config.errorDatas[size_t(kind)].errorScore;
            ++out.errors;
            openScore += score;
            if (limit == 0 && openScore > blueScreenScore) {
                ended = true;  // the error that tipped it opens no window
                return false;
            }
            open.push_back(score);
            out.maxOpenScore = std::max(out.maxOpenScore, openScore);
            return true;
        });
        if (ended) break;
        const int solved = player.Step(out.realTime, open);
        out.solvedScore += solved;
        openScore -= solved;
        if (limit > 0 && limit - out.realTime < 0) break;
        if (limit == 0) scale = Ticks::TargetTimeScale(config, out.realTime);
        if (out.realTime > 3600) break;
    }
    return out;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

int BlueScreenScore() {
    // The crash threshold is a designer-set value of the main scene's ConfigGlobal.
    std::optional<nlohmann::json> scene = platform::Resources::LoadJson("Scenes/Main");
    int found = 100;
    auto visit = [&found](auto& self, const nlohmann::json& j) -> void {
        if (j.is_object()) {
            if (j.value("type", "") == "ConfigGlobal" && j.contains("blueScreenScore"))
                found = j["blueScreenScore"].get<int>();
            for (const auto& [k, v] : j.items()) self(self, v);
        } else if (j.is_array()) {
            for (const auto& v : j) self(self, v);
        }
    };
    if (scene) visit(visit, *scene);
    return found;
}

void PrintTimed(const char* name, const BugRushConfig& config, int limit, int games, uint64_t seed) {
    std::vector<double> errors;
    std::vector<double> peak;
    for (int i = 0; i < games; ++i) {
        GameResult r = Play(config, limit, 0, seed + uint64_t(i), Pace{});
        errors.push_back(r.errors);
        peak.push_back(r.maxOpenScore);
    }
    double sum = 0;
    for (double e : errors) sum += e;
    std::printf(
        "%-22s errors per game: mean %.1f, median %.0f, 10%%-90%% %.0f-%.0f, min %.0f, max %.0f;"
        " highest open score median %.0f\n",
        name, sum / games, Percentile(errors, 0.5), Percentile(errors, 0.1), Percentile(errors, 0.9),
        Percentile(errors, 0), Percentile(errors, 1), Percentile(peak, 0.5));
}

void PrintUnlimited(const char* name, const BugRushConfig& config, int blueScreenScore, int games,
                    uint64_t seed, Pace pace) {
    std::vector<double> real, clock;
    for (int i = 0; i < games; ++i) {
        GameResult r = Play(config, 0, blueScreenScore, seed + uint64_t(i), pace);
        real.push_back(r.realTime);
        clock.push_back(r.runClock);
    }
    std::printf(
        "%-22s survival (real s): median %.1f, 10%%-90%% %.1f-%.1f, min %.1f, max %.1f;"
        " blue-screen run time median %.0f s\n",
        name, Percentile(real, 0.5), Percentile(real, 0.1), Percentile(real, 0.9), Percentile(real, 0),
        Percentile(real, 1), Percentile(clock, 0.5));
}

}  // namespace

int main(int argc, char** argv) {
    // Positional numbers only: the benchmark runner's "--benchmark_..." options are not for the bot.
    std::vector<std::string> numbers;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-') numbers.emplace_back(argv[i]);
    const int games = numbers.size() > 0 ? std::max(1, std::atoi(numbers[0].c_str())) : 200;
    const uint64_t seed = numbers.size() > 1 ? std::strtoull(numbers[1].c_str(), nullptr, 10) : 1;
    platform::Resources::SetRoot(SITTER_BUILD_ASSETS);
    const BugRushConfig first = BugRushConfig::Load("Config/MiniGame/BugRush/First");
    const BugRushConfig second = BugRushConfig::Load("Config/MiniGame/BugRush/Second");
    const BugRushConfig limited = BugRushConfig::Load("Config/MiniGame/BugRush/LimitTime");
    const BugRushConfig unlimited = BugRushConfig::Load("Config/MiniGame/BugRush/UnlimitTime");
    const int blueScreenScore = BlueScreenScore();

    std::printf("BugRush tuning bot: %d games a line, seed %llu, one answer every 0.4-0.8 s\n", games,
                static_cast<unsigned long long>(seed));
    std::printf(
        "LimitTime: rate %d, maxNoErrorSec %d, %zu kinds; UnlimitTime: rate %d, maxNoErrorSec %d, "
        "x2/x3/x5/x10 after %d/%d/%d/%d s, %zu kinds; blue-screen score %d\n",
        limited.rate, limited.maxNoErrorSec, limited.errorDatas.size(), unlimited.rate,
        unlimited.maxNoErrorSec, unlimited.time2, unlimited.time3, unlimited.time5, unlimited.time10,
        unlimited.errorDatas.size(), blueScreenScore);
    PrintTimed("First (10 s)", first, 10, games, seed);
    PrintTimed("Second (15 s)", second, 15, games, seed);
    PrintTimed("LimitTime 20 s", limited, 20, games, seed);
    PrintTimed("LimitTime 45 s", limited, 45, games, seed);
    PrintTimed("LimitTime 2 min", limited, 120, games, seed);
    PrintUnlimited("UnlimitTime", unlimited, blueScreenScore, games, seed, Pace{});
    PrintUnlimited("  faster (0.3-0.5 s)", unlimited, blueScreenScore, games, seed, Pace{0.3, 0.5});
    PrintUnlimited("  slower (0.7-1.2 s)", unlimited, blueScreenScore, games, seed, Pace{0.7, 1.2});
    return 0;
}
