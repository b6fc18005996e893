#pragma once
#include <string>

#include "platform/core/Routine.h"

// Sends analytics events: at once when the service is ready, otherwise as soon as it is.
class AnalyticsBase {
public:
    // Never fails towards the caller. An event logged before the service is ready waits in a routine on
    // CoroutineManager that checks every 2 seconds, without limit.
    static void LogEvent(const std::string& evt);

private:
    static platform::Routine SendWhenReady(std::string evt);
};
