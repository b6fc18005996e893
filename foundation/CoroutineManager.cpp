#include "foundation/CoroutineManager.h"

#include "foundation/SceneNodeUtil.h"
#include "platform/core/Log.h"

void CoroutineManager::Initialize() {
    if (host) return;
    platform::Node* node = SceneNodeUtil::Create("CoroutineManager", nullptr);
    if (!node) return;
    node->SetLocalPosition({0, 0, 0});
    // One scene lives for the whole run, so the host survives everything but the end of the process.
    host = node->AddComponent<RoutineHost>();
}

platform::RoutineHandle CoroutineManager::Start(platform::Routine routine) {
    RoutineHost* h = host.Get();
    if (!h) {
        platform::Log::Error("CoroutineManager.Start before Initialize");
        return {};
    }
    return h->StartRoutine(std::move(routine));
}

void CoroutineManager::AtQuit(std::function<void()> work) {
    if (RoutineHost* h = host.Get()) h->AtQuit(std::move(work));
}

void CoroutineManager::Stop(platform::RoutineHandle handle) {
    if (RoutineHost* h = host.Get()) h->StopRoutine(handle);
}
