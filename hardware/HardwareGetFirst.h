#pragma once
#include <cstdint>
#include <vector>

#include "foundation/UI.h"
#include "hardware/HardwareGetFirst_CPUItem.h"
#include "platform/ui/Button.h"

// The hand-over of the first machine: the mainboard and memory the player receives, then the choice of one
// of three processors, confirmed or cancelled; confirming reboots the machine into the parts' animation.
class HardwareGetFirst : public UI {
public:
    platform::Node* memMainBoardArea = nullptr;
    platform::Node* cpuChooseArea = nullptr;
    platform::Node* confirmArea = nullptr;
    std::vector<platform::Button*> cpuButtons;
    std::vector<platform::Node*> selectFrame;
    std::vector<HardwareGetFirst_CPUItem*> cpuItems;
    std::int32_t selectIndex = 0;

    static constexpr float SecondsOnMainBoard = 5;

    // The mainboard page's button, or its timer: on to the processor choice.
    void OnGetMemMainBoard();
    // A processor's button, with its place in the offer (0 to 2): asks for confirmation.
    void OnChooseCPU(int index);
    void OnCancleBtn();
    // Reboots into the parts' animation and keeps the chosen processor.
    void OnConfirmBtn();
    // Opens the flying parts over the whole screen.
    static void PlayHardwareGetAnim();

    // Whether the mainboard page's timer is still waiting.
    bool MainBoardTimerRunning() const { return bool(memMainBoardTimer); }

    TEMPLATE_FIELDS;

protected:
    void Start() override;

private:
    platform::Routine MainBoardTimer();
    void SetCPUButtonsEnable(bool enable);
    void HideSelectFrames();

    platform::RoutineHandle memMainBoardTimer{};
    bool confirmed = false;
};
