#pragma once
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

// An analytics service that is ready at once and keeps the names of the events it was sent.
class RecordingAnalytics final : public platform::AnalyticsService {
public:
    std::vector<std::string> events;

    void CheckAndFixDependencies(CheckDone done) override { done(platform::DependencyStatus::Available); }
    platform::AnalyticsHandle* DefaultHandle() override { return &handle_; }
    void SetReportUncaughtErrorsAsFatal(bool) override {}
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e == name;
        return n;
    }

private:
    struct Handle final : platform::AnalyticsHandle {
        explicit Handle(RecordingAnalytics& owner) : owner(owner) {}
        void LogEvent(std::string_view name) override { owner.events.emplace_back(name); }
        RecordingAnalytics& owner;
    };
    Handle handle_{*this};
};
