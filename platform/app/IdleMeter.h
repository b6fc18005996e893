#pragma once

namespace platform {

// What a waiting process costs, measured from inside: the CPU time of all its threads and how often they
// woke, over a span of wall-clock time. The benchmarks read it where another process's counters in /proc
// stay at zero (some sandboxes), for the game and for the floor alike.
//
// With SITTER_IDLE_REPORT=FILE in the environment, `StartFromEnvironment` starts a thread that sleeps
// FROM seconds, takes the process's counters, sleeps SECONDS more and writes one line to FILE (replaced
// whole):
//     cpu_ns N wakeups N loop_wakes N seconds S
// cpu_ns is the CPU time of every thread, wakeups the times a thread gave up the CPU to wait (voluntary
// context switches) and loop_wakes the times the main loop came back from its wait (`CountLoopWake`); the
// meter's own thread is left out of all three. SITTER_IDLE_WINDOW=FROM,SECONDS sets the span (default
// 3,10). Without the variable nothing starts and nothing is counted but the loop's wakes.
class IdleMeter {
public:
    static void StartFromEnvironment();
    // The main loop is back from waiting for an event or a deadline.
    static void CountLoopWake();
};

}  // namespace platform
