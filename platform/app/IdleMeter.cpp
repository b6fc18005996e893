#include "platform/app/IdleMeter.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <thread>
#endif

namespace platform {
namespace {

std::atomic<uint64_t> loopWakes{0};

#if defined(__linux__)
int64_t CpuNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

int64_t Switches(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_nvcsw;
}

// The process's counters less the meter thread's own (it is the one taking them).
struct Sample {
    int64_t cpuNs = 0;
    int64_t wakeups = 0;
    uint64_t loopWakes = 0;
};

Sample Take() {
    // The thread's own counters first: what it spends between the two reads counts against it, never below 0.
    const int64_t ownCpu = CpuNs(CLOCK_THREAD_CPUTIME_ID);
    const int64_t ownSwitches = Switches(RUSAGE_THREAD);
    return {CpuNs(CLOCK_PROCESS_CPUTIME_ID) - ownCpu, Switches(RUSAGE_SELF) - ownSwitches,
            loopWakes.load(std::memory_order_relaxed)};
}

void Measure(std::string path, double from, double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_until(start + std::chrono::duration<double>(from));
    const Sample a = Take();
    const Clock::time_point begun = Clock::now();
    std::this_thread::sleep_until(begun + std::chrono::duration<double>(seconds));
    const Sample b = Take();
    const double span = std::chrono::duration<double>(Clock::now() - begun).count();
    // The two reads of the meter's own clock differ by a few microseconds: no CPU at all may read a hair below 0.
    const std::string line =
        fmt::format("cpu_ns {} wakeups {} loop_wakes {} seconds {:.3f}\n", std::max<int64_t>(0, b.cpuNs - a.cpuNs),
                    b.wakeups - a.wakeups, b.loopWakes - a.loopWakes, span);
    std::string why;
    if (!Files::WriteAtomic(path, line, &why)) Log::Error("cannot write the idle report: " + why);
}
#endif

}  // namespace

void IdleMeter::StartFromEnvironment() {
#if defined(__linux__)
    const char* path = std::getenv("SITTER_IDLE_REPORT");
    if (!path || !*path) return;
    double from = 3, seconds = 10;
    if (const char* window = std::getenv("SITTER_IDLE_WINDOW")) {
        double f = 0, s = 0;
        if (std::sscanf(window, "%lf,%lf", &f, &s) == 2 && f >= 0 && s > 0 && f < 1e6 && s < 1e6) {
            from = f;
            seconds = s;
        } else {
            Log::Error("SITTER_IDLE_WINDOW is not FROM,SECONDS: the idle report measures 10 s from 3 s on");
        }
    }
    std::thread(Measure, std::string(path), from, seconds).detach();
#endif
}

void IdleMeter::CountLoopWake() {
    loopWakes.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace platform
