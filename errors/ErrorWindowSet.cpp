/*
 * Opens error windows on the desk panel and keeps an open and a solved score total beside them.
 * Adding an error's score and opening its window are two separate calls, and RemoveError undoes
 * both, moving the window's score from open to solved. The subclass supplies the kinds through
 * Kind and RandomKindId.
 */
#include "errors/ErrorWindowSet.h"

#include <algorithm>

#include "desk/DesktopPanel.h"
#include "errors/ErrorControl.h"
#include "model/ConfigGlobal.h"
#include "platform/app/Engine.h"

bool ErrorWindowSet::hasError() const {
    return !_curErrorControls.empty();
}

std::vector<ErrorControl*> ErrorWindowSet::ErrorControls() const {
    std::vector<ErrorControl*> out;
    for (const auto& ref : _curErrorControls)
        if (ErrorControl* e = ref.Get()) out.push_back(e);
    return out;
}

RTErrorData ErrorWindowSet::CreateErrorData(int id) {
    RTErrorData out;
    out.id = id;
    if (const ConfigErrorData* kind = Kind(id)) out.errorScore = kind->errorScore;
    return out;
}

RTErrorData ErrorWindowSet::CreateRandErrorData() {
    return CreateErrorData(RandomKindId());
}

bool ErrorWindowSet::ApplyErrorDataCheckBlueScreen(const RTErrorData& rtErrorData) {
    totalErrorScore += rtErrorData.errorScore;
    return IsBlueScreen();
}

bool ErrorWindowSet::IsBlueScreen() const {
    // The comparison is strict: with a threshold of 10, a total of 10 is not yet a blue screen and
    // 11 is. Without a configuration the threshold is 0, so any positive total counts.
    return totalErrorScore > (ConfigGlobal::Instance ? ConfigGlobal::Instance->blueScreenScore : 0);
}

ErrorControl* ErrorWindowSet::LoadErrorWindow(const RTErrorData& rtErrorData,
                                              IErrorControlRemoveListener* removeListener, bool randPos) {
    const ConfigErrorData* kind = Kind(rtErrorData.id);
    if (!kind) {
        LogMissingWindowKind(rtErrorData.id);
        return nullptr;
    }
    platform::Node* panel = DesktopPanel::Instance ? DesktopPanel::Instance->GetNode() : nullptr;
    ErrorControl* window = ErrorControl::Load(kind->windowTemplate, panel);
    if (!window) return nullptr;
    window->removeListener = removeListener;
    if (randPos) window->RandPos(panel ? panel->LayoutSize() : platform::Engine::Get().ScreenSize());
    // The kind's score, not rtErrorData's: RemoveError subtracts this one, so the open total comes
    // back to its earlier value only if the score added was the same.
    window->score = kind->errorScore;
    _curErrorControls.emplace_back(window);
    return window;
}

void ErrorWindowSet::RemoveError(ErrorControl* errorControl) {
    if (!errorControl) return;
    auto it = std::find_if(_curErrorControls.begin(), _curErrorControls.end(),
                           [errorControl](const auto& ref) { return ref.Get() == errorControl; });
    // The scores below move even for a window that is not listed, so a window must be passed here
    // once only.
    if (it != _curErrorControls.end()) _curErrorControls.erase(it);
    totalSolvedErrorScore += errorControl->score;
    totalErrorScore -= errorControl->score;
}

void ErrorWindowSet::DestroyErrors() {
    // Destroying the node directly bypasses Close, whose listener could call RemoveError and
    // change the list during this loop.
    for (const auto& ref : _curErrorControls)
        if (ErrorControl* e = ref.Get()) e->GetNode()->Destroy();
    _curErrorControls.clear();
}

void ErrorWindowSet::SetAllErrorWindowsButtonsEnable(bool enable) {
    for (ErrorControl* e : ErrorControls()) e->SetAllButtonsEnable(enable);
}
