/*
 * Keeps the books of a game's errors: an id indexes the mode's kind list, the kind gives a score
 * and a window template, and the window reports back through RemoveError. Adding to the open score
 * and opening a window are separate calls, so a mode decides whether an error counts.
 */
#include "minigames/bug_rush/BugRushErrorManager.h"

#include <fmt/format.h>
#include <algorithm>

#include "desk/DesktopPanel.h"
#include "errors/ErrorControl.h"
#include "model/ConfigGlobal.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"

namespace MiniGame::BugRush {

BugRushErrorManager::BugRushErrorManager(const BugRushConfig& config, platform::Random& random)
    : config(&config), random_(&random) {}

const ConfigErrorData* BugRushErrorManager::GetConfigErrorData(int id) {
    if (auto it = _loadedConfigErrorData.find(id); it != _loadedConfigErrorData.end()) return it->second;
    if (id < 0 || size_t(id) >= config->errorDatas.size()) {
        platform::Log::Error(fmt::format("BugRush error {} is outside the mode's {} error kinds", id,
                                         config->errorDatas.size()));
        return nullptr;
    }
    const ConfigErrorData* kind = &config->errorDatas[size_t(id)];
    // The cached pointer aims into config->errorDatas, so that list must not be changed or moved
    // while this manager lives.
    _loadedConfigErrorData.emplace(id, kind);
    return kind;
}

RTErrorData BugRushErrorManager::CreateErrorData(int id) {
    RTErrorData out;
    out.id = id;
    if (const ConfigErrorData* kind = GetConfigErrorData(id)) out.errorScore = kind->errorScore;
    return out;
}

RTErrorData BugRushErrorManager::CreateRandErrorData() {
    return CreateErrorData(random_->Range(0, int(config->errorDatas.size())));
}

bool BugRushErrorManager::ApplyErrorDataCheckBlueScreen(const RTErrorData& rtErrorData) {
    totalErrorScore += rtErrorData.errorScore;
    const int limit = ConfigGlobal::Instance ? ConfigGlobal::Instance->blueScreenScore : 0;
    // The limit itself is still allowed: with a limit of 100, a total of 100 gives false and 101
    // true. Without the global configuration, any total above 0 gives true.
    return totalErrorScore > limit;
}

ErrorControl* BugRushErrorManager::LoadErrorWindow(const RTErrorData& rtErrorData, bool randPos) {
    const ConfigErrorData* kind = GetConfigErrorData(rtErrorData.id);
    if (!kind) return nullptr;
    platform::Node* panel = DesktopPanel::Instance ? DesktopPanel::Instance->GetNode() : nullptr;
    ErrorControl* window = ErrorControl::Load(kind->windowTemplate, panel);
    if (!window) return nullptr;
    window->removeListener = this;
    if (randPos) window->RandPos(panel ? panel->LayoutSize() : platform::Engine::Get().ScreenSize());
    // The window carries its own score, so RemoveError can settle it without looking the kind up
    // again.
    window->score = kind->errorScore;
    _curErrorControls.emplace_back(window);
    return window;
}

void BugRushErrorManager::RemoveError(ErrorControl* errorControl) {
    if (!errorControl) return;
    auto it = std::find_if(_curErrorControls.begin(), _curErrorControls.end(),
                           [errorControl](const auto& ref) { return ref.Get() == errorControl; });
    if (it != _curErrorControls.end()) _curErrorControls.erase(it);
    // The score moves even if the window wasn't listed. With 30 open and 10 solved, answering an
    // error worth 5 leaves 25 and 15.
    totalSolvedErrorScore += errorControl->score;
    totalErrorScore -= errorControl->score;
}

void BugRushErrorManager::DestroyErrors() {
    // A handle whose window is already gone reads null and is skipped; clearing the list
    // afterwards drops those handles too.
    for (const auto& ref : _curErrorControls)
        if (ErrorControl* e = ref.Get()) e->GetNode()->Destroy();
    _curErrorControls.clear();
}

std::vector<ErrorControl*> BugRushErrorManager::ErrorControls() const {
    std::vector<ErrorControl*> out;
    for (const auto& ref : _curErrorControls)
        if (ErrorControl* e = ref.Get()) out.push_back(e);
    return out;
}

}  // namespace MiniGame::BugRush
