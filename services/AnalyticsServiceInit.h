#pragma once
#include <atomic>
#include <memory>

#include "platform/services/AnalyticsService.h"

// The connection to the analytics and crash-reporting service, made once at start-up.
class AnalyticsServiceInit {
public:
    // Starts the service's dependency check; when it succeeds the handle is set (ready) and uncaught
    // errors are reported as fatal crashes. A failed check logs its status and leaves the service unready.
    static void Init();
    // The service's default handle, or nullptr until the check has succeeded. Read on the main thread.
    static platform::AnalyticsHandle* App() { return app.load(std::memory_order_acquire); }
    static bool IsReady() { return App() != nullptr; }

    // The service that Init connects to: the local one unless a phone build or a test sets another first.
    static void SetService(std::unique_ptr<platform::AnalyticsService> service);
    static platform::AnalyticsService* Service() { return service.get(); }
    // The app is closing: a check still under way answers now, if the service can tell.
    static void FinishCheckNow() {
        if (service) service->FinishCheckNow();
    }
    // Tests only: forgets the handle and the service (waiting for a check under way). The events waiting
    // for the service are AnalyticsBase's: AnalyticsBase::ResetForTests forgets both.
    static void ResetForTests();

private:
    static void OnCheckDone(platform::AnalyticsService* service, platform::DependencyStatus status);
    // Written once by the check's callback, which may run on another thread.
    static inline std::atomic<platform::AnalyticsHandle*> app{nullptr};
    static inline std::unique_ptr<platform::AnalyticsService> service;
};
