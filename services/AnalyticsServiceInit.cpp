#include "services/AnalyticsServiceInit.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/services/LocalAnalyticsService.h"

void AnalyticsServiceInit::Init() {
    if (!service) service = std::make_unique<platform::LocalAnalyticsService>();
    // The answer may come on another thread: it gets the service it asked, not the static slot.
    platform::AnalyticsService* asked = service.get();
    asked->CheckAndFixDependencies(
        [asked](platform::DependencyStatus status) { OnCheckDone(asked, status); });
}

void AnalyticsServiceInit::OnCheckDone(platform::AnalyticsService* s, platform::DependencyStatus status) {
    if (status != platform::DependencyStatus::Available) {
        platform::Log::Error(
            fmt::format("Could not resolve all analytics dependencies: {0}", platform::ToString(status)));
        return;
    }
    s->SetReportUncaughtErrorsAsFatal(true);
    app.store(s->DefaultHandle(), std::memory_order_release);
}

void AnalyticsServiceInit::SetService(std::unique_ptr<platform::AnalyticsService> s) {
    service = std::move(s);
}

void AnalyticsServiceInit::ResetForTests() {
    // Destroying the service first waits for its check, so no callback can run after this.
    service.reset();
    app.store(nullptr);
}
