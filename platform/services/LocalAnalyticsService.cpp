#include "platform/services/LocalAnalyticsService.h"

#include <fmt/format.h>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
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
// Runs the check's delay on game time; it has nothing else.
class AnalyticsCheckHost : public Component {};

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
    pending_ = nullptr;
    // A destroyed host runs none of its routines, so no answer comes after this.
    if (Component* h = host_.Get()) h->GetNode()->Destroy();
    if (worker_.joinable()) worker_.join();
}

namespace {
// Runs `work` on a worker thread. A page (the browser build) has no thread to spare: it runs it at once,
// and the answer still waits for the delay on game time.
template <class Work>
std::thread Aside(Work&& work) {
#ifdef __EMSCRIPTEN__
    work();
    return {};
#else
    return std::thread(std::forward<Work>(work));
#endif
}
}  // namespace

void LocalAnalyticsService::CheckAndFixDependencies(CheckDone done) {
    if (worker_.joinable()) worker_.join();
    Scene* scene = Scene::Current();
    if (!scene) {
        // No game time to measure the delay on: the worker answers as soon as it knows.
        worker_ = Aside([done = std::move(done), result = result_] {
            if (done) done(result);
        });
        return;
    }
    {
        std::lock_guard lock(resultMutex_);
        found_.reset();
    }
    // The check itself runs on another thread, as a phone's service checks the device.
    worker_ = Aside([this, result = result_] {
        std::lock_guard lock(resultMutex_);
        found_ = result;
    });
    pending_ = std::move(done);
    Component* host = host_.Get();
    if (!host) {
        Node* node = scene->Root().AddChild(std::make_unique<Node>("AnalyticsService"));
        host = node->AddComponent<AnalyticsCheckHost>();
        host_ = host;
    }
    host->StartRoutine(AnswerAfterDelay());
}

Routine LocalAnalyticsService::AnswerAfterDelay() {
    co_await WaitSeconds(std::chrono::duration<double>(checkDelay_).count());
    Answer();
}

void LocalAnalyticsService::Answer() {
    if (!pending_) return;
    if (worker_.joinable()) worker_.join();
    DependencyStatus status;
    {
        std::lock_guard lock(resultMutex_);
        status = found_.value_or(DependencyStatus::UnavailableOther);
    }
    CheckDone done = std::move(pending_);
    pending_ = nullptr;
    done(status);
}

void LocalAnalyticsService::FinishCheckNow() {
    if (Component* h = host_.Get()) h->StopAllRoutines();
    Answer();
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
    if (!path || !DataFolder::Writable()) return;
    // A log only grows: each event is one appended write of a whole line, so a crash can't tear earlier
    // lines.
    std::string why;
    int fd = Files::OpenAppend(*path, &why);
    bool ok = fd >= 0;
    if (ok) {
        ok = Files::AppendWhole(fd, line);
        if (!ok) why = std::strerror(errno);
        Files::Close(fd);
    }
    if (!ok) Log::Error(fmt::format("can't write {}: {}", kEventLog, why));
}

}  // namespace platform
