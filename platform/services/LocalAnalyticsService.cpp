#include "platform/services/LocalAnalyticsService.h"

#include <fmt/format.h>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/resources/BuildSettings.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/DataFolder.h"

namespace platform {

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

namespace {
std::chrono::milliseconds SettingDelay() {
    const nlohmann::json& group = BuildSettings::Group("LocalAnalytics");
    auto it = group.find("dependencyCheckDelay");
    double seconds = it != group.end() && it->is_number() ? it->get<double>() : 0.4;
    if (!(seconds >= 0) || seconds > 60) seconds = 0.4;
    return std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
}
}  // namespace

LocalAnalyticsService::LocalAnalyticsService() : LocalAnalyticsService(SettingDelay()) {}

LocalAnalyticsService::LocalAnalyticsService(std::chrono::milliseconds checkDelay, DependencyStatus result)
    : checkDelay_(checkDelay), result_(result) {}

LocalAnalyticsService::~LocalAnalyticsService() {
    {
        std::lock_guard lock(closingMutex_);
        closing_ = true;
    }
    closingChanged_.notify_all();
    WaitForCheck();
}

void LocalAnalyticsService::CheckAndFixDependencies(CheckDone done) {
    std::lock_guard lock(mutex_);
    if (worker_.joinable()) worker_.join();
    // The answer comes from another thread, as a phone's service answers: the caller must hand it over.
    worker_ = std::thread([this, delay = checkDelay_, result = result_, done = std::move(done)] {
        {
            std::unique_lock lock(closingMutex_);
            if (closingChanged_.wait_for(lock, delay, [this] { return closing_; })) return;
        }
        if (done) done(result);
    });
}

void LocalAnalyticsService::WaitForCheck() {
    std::lock_guard lock(mutex_);
    if (worker_.joinable()) worker_.join();
}

void LocalAnalyticsService::SetReportUncaughtErrorsAsFatal(bool fatal) {
    CrashReporter::SetReportUncaughtAsFatal(fatal);
}

std::string LocalAnalyticsService::FormatEvent(std::chrono::system_clock::time_point time,
                                               std::string_view name) {
    return fmt::format(
        "{{\"time\": {}, \"event\": {}}}", nlohmann::json(Clock::FormatUtc(time)).dump(),
        nlohmann::json(std::string(name)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAnalyticsService::Handle::LogEvent(std::string_view name) {
    Runtime* runtime = Runtime::TryGet();
    auto now = runtime ? runtime->GetClock().UtcNow() : std::chrono::system_clock::now();
    std::string line = FormatEvent(now, name) + "\n";
    auto path = DataFolder::PathOf(kEventLog);
    if (!path) return;
    // A log only grows: each event is one appended write of a whole line, so a crash can't tear earlier
    // lines.
    std::string why;
    int fd = Files::OpenAppend(*path, &why);
    bool ok = fd >= 0;
    if (ok) {
        ok = Files::WriteAll(fd, line);
        if (!ok) why = std::strerror(errno);
        Files::Close(fd);
    }
    if (!ok) Log::Error(fmt::format("can't write {}: {}", kEventLog, why));
}

}  // namespace platform
