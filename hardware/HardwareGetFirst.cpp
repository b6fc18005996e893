/*
 * Leads the player from the mainboard page to the processor choice, then through confirmation into
 * a reboot. The first page ends by its button or by a timer, and both go through
 * OnGetMemMainBoard. Choosing a processor locks the buttons and opens the confirmation; cancelling
 * unlocks them, while confirming starts the reboot, closes the window and saves the choice. When
 * the reboot finishes, its callback opens the animation window.
 */
#include "hardware/HardwareGetFirst.h"

#include "desk/GameContext.h"
#include "desk/HintManager.h"
#include "desk/Reboot.h"
#include "foundation/UIManager.h"
#include "model/Data.h"
#include "model/GameConst.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

template <class V>
void HardwareGetFirst::Fields(V& v) {
    v("memMainBoardArea", memMainBoardArea);
    v("cpuChooseArea", cpuChooseArea);
    v("confirmArea", confirmArea);
    v("cpuButtons", cpuButtons);
    v("selectFrame", selectFrame);
    v("cpuItems", cpuItems);
}

DEFINE_TEMPLATE_FIELDS(HardwareGetFirst);

void HardwareGetFirst::Start() {
    HintManager::Instance().DestroyAll();
    if (memMainBoardArea) memMainBoardArea->SetActive(true);
    if (cpuChooseArea) cpuChooseArea->SetActive(false);
    if (confirmArea) confirmArea->SetActive(false);
    HideSelectFrames();
    // Stops at the shorter list, so surplus items keep what the template gave them.
    for (size_t i = 0; i < cpuItems.size() && i < GameConst::FirstChooseCPU.size(); ++i)
        cpuItems[i]->SetInfo(GameConst::FirstChooseCPU[i]);
    memMainBoardTimer = StartRoutine(MainBoardTimer());
}

platform::Routine HardwareGetFirst::MainBoardTimer() {
    co_await platform::WaitSeconds(SecondsOnMainBoard);
    // Cleared first, so that OnGetMemMainBoard does not try to stop the very routine that is
    // calling it.
    memMainBoardTimer = {};
    OnGetMemMainBoard();
}

void HardwareGetFirst::OnGetMemMainBoard() {
    // The button came before the timer: stop it, or it would run this page change a second time.
    if (memMainBoardTimer) {
        StopRoutine(memMainBoardTimer);
        memMainBoardTimer = {};
    }
    if (memMainBoardArea) memMainBoardArea->SetActive(false);
    if (cpuChooseArea) cpuChooseArea->SetActive(true);
}

void HardwareGetFirst::OnChooseCPU(int index) {
    if (index < 0 || index >= int(GameConst::FirstChooseCPU.size())) return;
    if (confirmArea) confirmArea->SetActive(true);
    // The choice is fixed while the confirmation is open; only OnCancleBtn enables these buttons
    // again.
    SetCPUButtonsEnable(false);
    selectIndex = index;
    HideSelectFrames();
    // The frames come from the template and may be fewer than the offer, hence their own bounds
    // check.
    if (size_t(index) < selectFrame.size()) selectFrame[size_t(index)]->SetActive(true);
}

void HardwareGetFirst::OnCancleBtn() {
    if (confirmArea) confirmArea->SetActive(false);
    SetCPUButtonsEnable(true);
    HideSelectFrames();
}

void HardwareGetFirst::OnConfirmBtn() {
    // A second press in the same frame must not reboot twice.
    if (confirmed) return;
    confirmed = true;
    // The callback is a static method, so it needs nothing from this window, which closes on the
    // next line.
    Reboot::ShowWithFinishCB(&HardwareGetFirst::PlayHardwareGetAnim);
    Close();
    if (Data* data = GameContext::Saved(); data && data->hardware) {
        // The offered processors' ids are their places in the offer.
        data->hardware->cpu = selectIndex;
        // HardwareGetAnim reads this saved id to pick the processor picture it shows.
        data->hardware->Save();
    }
}

void HardwareGetFirst::PlayHardwareGetAnim() {
    UIManager::Instance().ShowUI("HardwareGetAnim", UIManager::Instance().defaultUIParent.Get());
}

void HardwareGetFirst::SetCPUButtonsEnable(bool enable) {
    for (platform::Button* button : cpuButtons) button->SetInteractable(enable);
}

void HardwareGetFirst::HideSelectFrames() {
    for (platform::Node* frame : selectFrame) frame->SetActive(false);
}

REGISTER_COMPONENT(HardwareGetFirst, HardwareGetFirst) {
    type.Handler("OnGetMemMainBoard", &HardwareGetFirst::OnGetMemMainBoard)
        .Handler("OnChooseCPU", &HardwareGetFirst::OnChooseCPU)
        .Handler("OnCancleBtn", &HardwareGetFirst::OnCancleBtn)
        .Handler("OnConfirmBtn", &HardwareGetFirst::OnConfirmBtn);
}
