#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

// Sends analytics events: at once when the service is ready, otherwise as soon as it is.
class AnalyticsBase {
public:
    // Never fails towards the caller. An event logged before the service is ready waits in a routine on
    // CoroutineManager that checks every 2 seconds, without limit. Events still waiting when the app
    // closes are sent then, if the service is (or, finishing its check, becomes) ready.
    static void LogEvent(const std::string& evt);
    // How many events wait for the service (tests).
    static size_t WaitingCount() { return waiting.size(); }
    // Tests only: forgets the waiting events.
    static void ForgetWaitingForTests() { waiting.clear(); }
    // Tests only: forgets the waiting events, then the service connection (AnalyticsServiceInit).
    static void ResetForTests();

private:
    struct Waiting {
        std::uint64_t id;
        std::string evt;
    };
    static platform::Routine SendWhenReady(std::uint64_t id);
    static void SendWaitingAtQuit();
    static inline std::vector<Waiting> waiting;
    static inline std::uint64_t nextId = 1;
};
