#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/services/AnalyticsService.h"

namespace platform {

// The analytics service of this build: the dependency check answers from a worker thread after a delay,
// and events are appended to "analytics.jsonl" in the data folder, one JSON object a line
// ({"time": "2026-01-01T12:00:05Z", "event": "server_errors_clear"}), timed by the engine's clock.
class LocalAnalyticsService final : public AnalyticsService {
public:
    // The delay comes from the build setting LocalAnalytics.dependencyCheckDelay (seconds).
    LocalAnalyticsService();
    explicit LocalAnalyticsService(std::chrono::milliseconds checkDelay,
                                   DependencyStatus result = DependencyStatus::Available);
    // Ends a check still under way at once, without its answer: the app is closing.
    ~LocalAnalyticsService() override;

    void CheckAndFixDependencies(CheckDone done) override;
    AnalyticsHandle* DefaultHandle() override { return &handle_; }
    void SetReportUncaughtErrorsAsFatal(bool fatal) override;
    // Blocks until the check that is under way has answered (tests; shutting down).
    void WaitForCheck();

    static constexpr const char* kEventLog = "analytics.jsonl";
    // One line of the event log, without its line break.
    static std::string FormatEvent(std::chrono::system_clock::time_point time, std::string_view name);

private:
    class Handle final : public AnalyticsHandle {
    public:
        void LogEvent(std::string_view name) override;
    };
    std::chrono::milliseconds checkDelay_;
    DependencyStatus result_;
    std::mutex mutex_;
    std::thread worker_;
    std::mutex closingMutex_;
    std::condition_variable closingChanged_;
    bool closing_ = false;
#ifdef __EMSCRIPTEN__
    // The browser build has one thread; a check that answers after the service is gone answers nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
#endif
    Handle handle_;
};

}  // namespace platform
