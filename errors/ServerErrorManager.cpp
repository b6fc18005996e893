#include "errors/ServerErrorManager.h"

#include <fmt/format.h>
#include <algorithm>

#include "desk/DesktopPanel.h"
#include "errors/ErrorControl.h"
#include "model/ConfigGlobal.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"

namespace {
int TotalErrors() {
    return ConfigGlobal::Instance ? ConfigGlobal::Instance->totalErrors : 0;
}
int BlueScreenScore() {
    return ConfigGlobal::Instance ? ConfigGlobal::Instance->blueScreenScore : 0;
}
}  // namespace

std::vector<ErrorControl*> ServerErrorManager::ErrorControls() const {
    std::vector<ErrorControl*> out;
    for (const auto& ref : _curErrorControls)
        if (ErrorControl* e = ref.Get()) out.push_back(e);
    return out;
}

RTErrorData ServerErrorManager::CreateRandErrorData() {
    return CreateErrorData(platform::Engine::Get().GetRandom().Range(1, TotalErrors() + 1));
}

RTErrorData ServerErrorManager::CreateErrorData(int id) {
    RTErrorData out;
    out.id = id;
    if (const auto& kind = GetConfigErrorData(id)) out.errorScore = kind->errorScore;
    return out;
}

RTErrorData ServerErrorManager::ErrorSaveDataToRuntimeData(const ErrorSaveData& errorSaveData) {
    RTErrorData out = CreateErrorData(errorSaveData.id);
    out.x = errorSaveData.x;
    out.y = errorSaveData.y;
    return out;
}

const std::optional<ConfigErrorData>& ServerErrorManager::GetConfigErrorData(int id) {
    auto it = _loadedConfigErrorData.find(id);
    if (it == _loadedConfigErrorData.end())
        it = _loadedConfigErrorData.emplace(id, ConfigErrorData::Load(fmt::format("ErrorData/{}", id))).first;
    return it->second;
}

bool ServerErrorManager::ApplyErrorDataCheckBlueScreen(const RTErrorData& rtErrorData) {
    totalErrorScore += rtErrorData.errorScore;
    return IsBlueScreen();
}

bool ServerErrorManager::IsBlueScreen() const {
    return totalErrorScore > BlueScreenScore();
}

ErrorControl* ServerErrorManager::LoadErrorWindow(const RTErrorData& rtErrorData,
                                                  IErrorControlRemoveListener* removeListener) {
    const auto& kind = GetConfigErrorData(rtErrorData.id);
    if (!kind) {
        platform::Log::Error(fmt::format("no error kind ErrorData/{}", rtErrorData.id));
        return nullptr;
    }
    platform::Node* panel = DesktopPanel::Instance ? DesktopPanel::Instance->GetNode() : nullptr;
    ErrorControl* window = ErrorControl::Load(kind->windowTemplate, panel);
    if (!window) return nullptr;
    window->removeListener = removeListener;
    window->RandPos(panel ? panel->LayoutSize() : platform::Engine::Get().ScreenSize());
    window->score = kind->errorScore;
    _curErrorControls.emplace_back(window);
    return window;
}

void ServerErrorManager::RemoveError(ErrorControl* errorControl) {
    if (!errorControl) return;
    auto it = std::find_if(_curErrorControls.begin(), _curErrorControls.end(),
                           [errorControl](const auto& ref) { return ref.Get() == errorControl; });
    if (it != _curErrorControls.end()) _curErrorControls.erase(it);
    totalErrorScore -= errorControl->score;
}

void ServerErrorManager::DestroyErrors() {
    for (const auto& ref : _curErrorControls)
        if (ErrorControl* e = ref.Get()) e->GetNode()->Destroy();
    _curErrorControls.clear();
}

void ServerErrorManager::Reset() {
    DestroyErrors();
    totalErrorScore = 0;
}

void ServerErrorManager::SetAllErrorWindowsButtonsEnable(bool enable) {
    for (ErrorControl* e : ErrorControls()) e->SetAllButtonsEnable(enable);
}
