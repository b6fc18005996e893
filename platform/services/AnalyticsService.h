#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// What a dependency check of the analytics service found on the device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);

// A connection to the analytics service that sends named events without parameters.
class AnalyticsHandle {
public:
    virtual ~AnalyticsHandle() = default;
    // Fire and forget: a failure to send is the service's own business.
    virtual void LogEvent(std::string_view name) = 0;
};

// The outside analytics and crash-reporting service, as the game uses it.
class AnalyticsService {
public:
    using CheckDone = std::function<void(DependencyStatus)>;
    virtual ~AnalyticsService() = default;
    // Checks (and fixes where it can) what the service needs on the device; `done` runs once, on any thread.
    virtual void CheckAndFixDependencies(CheckDone done) = 0;
    // The default handle; usable once a check reported Available. Safe to call from any thread.
    virtual AnalyticsHandle* DefaultHandle() = 0;
    // From now on, uncaught errors are reported as fatal crashes.
    virtual void SetReportUncaughtErrorsAsFatal(bool fatal) = 0;
    // The app is closing: a check still under way answers now if the service can tell (without the rest
    // of any delay); a service that can't does nothing.
    virtual void FinishCheckNow() {}
};

}  // namespace platform
