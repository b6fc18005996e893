#include "services/AnalyticsBase.h"

#include "foundation/CoroutineManager.h"
#include "services/AnalyticsServiceInit.h"

void AnalyticsBase::LogEvent(const std::string& evt) {
    if (platform::AnalyticsHandle* app = AnalyticsServiceInit::App()) {
        app->LogEvent(evt);
        return;
    }
    CoroutineManager::Instance().Start(SendWhenReady(evt));
}

platform::Routine AnalyticsBase::SendWhenReady(std::string evt) {
    while (!AnalyticsServiceInit::IsReady()) co_await platform::WaitSeconds(2);
    AnalyticsServiceInit::App()->LogEvent(evt);
}
