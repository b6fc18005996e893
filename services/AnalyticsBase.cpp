#include "services/AnalyticsBase.h"

#include <algorithm>

#include "foundation/CoroutineManager.h"
#include "services/AnalyticsServiceInit.h"

void AnalyticsBase::LogEvent(const std::string& evt) {
    if (platform::AnalyticsHandle* app = AnalyticsServiceInit::App()) {
        app->LogEvent(evt);
        return;
    }
    // The routines no longer run once the app closes: what still waits then is sent at the quit.
    if (waiting.empty()) CoroutineManager::Instance().AtQuit(&AnalyticsBase::SendWaitingAtQuit);
    const std::uint64_t id = nextId++;
    waiting.push_back({id, evt});
    CoroutineManager::Instance().Start(SendWhenReady(id));
}

platform::Routine AnalyticsBase::SendWhenReady(std::uint64_t id) {
    while (!AnalyticsServiceInit::IsReady()) co_await platform::WaitSeconds(2);
    auto it = std::find_if(waiting.begin(), waiting.end(), [id](const Waiting& w) { return w.id == id; });
    if (it == waiting.end()) co_return;
    std::string evt = std::move(it->evt);
    waiting.erase(it);
    AnalyticsServiceInit::App()->LogEvent(evt);
}

void AnalyticsBase::SendWaitingAtQuit() {
    std::vector<Waiting> events = std::move(waiting);
    waiting.clear();
    if (events.empty()) return;
    AnalyticsServiceInit::FinishCheckNow();
    // A failed check leaves the service unready: then the events never leave the device.
    if (platform::AnalyticsHandle* app = AnalyticsServiceInit::App())
        for (const Waiting& w : events) app->LogEvent(w.evt);
}

void AnalyticsBase::ResetForTests() {
    ForgetWaitingForTests();
    AnalyticsServiceInit::ResetForTests();
}
