#pragma once
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Prefs.h"

namespace bench {

// The CPU time of one full-screen write at this size (every pixel of the offscreen picture written once
// with an opaque colour), in nanoseconds: the median of several repetitions, measured in this process so
// that frame figures can be given as multiples of it on a machine whose speed drifts.
inline double FullScreenWriteNs(int w, int h) {
    static std::map<std::pair<int, int>, double> measured;
    if (auto it = measured.find({w, h}); it != measured.end()) return it->second;
    platform::OffscreenRenderer renderer(w, h);
    const platform::Rect all{0, 0, float(w), float(h)};
    auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
    };
    constexpr int kWrites = 200;
    std::vector<double> reps;
    for (int rep = 0; rep < 9; ++rep) {
        double t0 = cpuNow();
        for (int i = 0; i < kWrites; ++i) {
            renderer.Begin({0, 0, 0, 0});
            renderer.FillRect(all, {uint8_t(i), 40, 80, 255});
            renderer.End();
        }
        reps.push_back((cpuNow() - t0) / kWrites);
    }
    std::sort(reps.begin(), reps.end());
    return measured[{w, h}] = reps[reps.size() / 2];
}

// The console report, and after each frame figure (a benchmark whose name gives its screen as /W/H, or
// 1280x720 otherwise) the same CPU time as a multiple of one full-screen write at that size.
class WritesReporter : public benchmark::ConsoleReporter {
public:
    WritesReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            std::string name = run.benchmark_name();
            int w = 1280, h = 720;
            for (auto [sw, sh] : {std::pair{2340, 1080}, std::pair{1280, 720}})
                if (name.find(fmt::format("/{}/{}", sw, sh)) != std::string::npos) {
                    w = sw;
                    h = sh;
                }
            const double ns =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            const double write = FullScreenWriteNs(w, h);
            std::printf("  %-44s %7.2f full-screen writes at %dx%d (one: %.3f ms)\n", name.c_str(),
                        ns / write, w, h, write / 1e6);
        }
        std::fflush(stdout);
    }
};

}  // namespace bench

// The main of a frame benchmark: SDL on its dummy video driver, the built assets, a quiet log and a data
// folder of its own (made fresh and removed at the end, so that no save lands where the program was
// started). With "--screenshot FILE" it calls `screenshot(FILE)` to save the measured picture instead,
// and stops; a benchmark without a screenshot passes nullptr. Frame figures are also printed as multiples
// of one full-screen write.
inline int RunBenchmarks(int argc, char** argv, const std::function<void(const char* file)>& screenshot) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    TTF_Init();
    platform::Resources::SetRoot(SITTER_BUILD_ASSETS);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("sitter_bench_{}", getpid());
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    platform::DataFolder::SetRoot(data);
    platform::Prefs::Reload();
    platform::Log::SetQuiet(true);
    if (screenshot && argc == 3 && std::string(argv[1]) == "--screenshot") {
        screenshot(argv[2]);
    } else {
        benchmark::Initialize(&argc, argv);
        bench::FullScreenWriteNs(1280, 720);
        bench::FullScreenWriteNs(2340, 1080);
        bench::WritesReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    }
    TTF_Quit();
    SDL_Quit();
    platform::DataFolder::SetRoot(".");
    std::filesystem::remove_all(data);
    return 0;
}
