#pragma once
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/services/AnalyticsService.h"

namespace platform {

class Component;

// The analytics service of this build. The dependency check runs on a worker thread; its answer comes on
// the main thread once the check delay has passed on game time (so a headless script sees the same events
// every run). Events are appended to "analytics.jsonl" in the data folder, one JSON object a line
// ({"time": "2026-01-01T12:00:05Z", "event": "server_errors_clear"}), timed by the engine's clock.
class LocalAnalyticsService final : public AnalyticsService {
public:
    // The delay comes from the build setting LocalAnalytics.dependencyCheckDelay (seconds).
    LocalAnalyticsService();
    explicit LocalAnalyticsService(std::chrono::milliseconds checkDelay,
                                   DependencyStatus result = DependencyStatus::Available);
    // Ends a check still under way without its answer.
    ~LocalAnalyticsService() override;

    // Without a scene there is no game time to wait on: the answer then comes from the worker thread.
    void CheckAndFixDependencies(CheckDone done) override;
    AnalyticsHandle* DefaultHandle() override { return &handle_; }
    void SetReportUncaughtErrorsAsFatal(bool fatal) override;
    // Answers a check still under way at once.
    void FinishCheckNow() override;

    static constexpr const char* kEventLog = "analytics.jsonl";
    // One line of the event log, without its line break.
    static std::string FormatEvent(std::chrono::system_clock::time_point time, std::string_view name);

private:
    class Handle final : public AnalyticsHandle {
    public:
        void LogEvent(std::string_view name) override;
    };
    Routine AnswerAfterDelay();
    // Waits for the worker's result and gives it to the caller (main thread).
    void Answer();
    std::chrono::milliseconds checkDelay_;
    DependencyStatus result_;
    std::thread worker_;
    std::mutex resultMutex_;
    std::optional<DependencyStatus> found_;  // written by the worker
    CheckDone pending_;                      // the answer not yet given
    Ref<Component> host_;                    // runs the delay; destroyed with the service
    Handle handle_;
};

}  // namespace platform
