#pragma once
#include <vector>

#include "desk/IMiniGameListener.h"
#include "foundation/UI.h"
#include "platform/core/Subscription.h"
#include "hardware/UIHardwareShop_CPUItem.h"

// The hardware shop window: a catalogue of processors (and a memory page) with nothing to buy yet.
class UIHardwareShop : public UI, public IMiniGameListener {
public:
    // The open shop, or nullptr.
    static inline UIHardwareShop* Instance = nullptr;

    // 0: the CPU page; 1: the memory page.
    std::vector<platform::Node*> pages;
    // One item per processor on sale, in the order of GameConst::CPUOnSel.
    std::vector<UIHardwareShop_CPUItem*> cpuItems;

    void OnCategoryCPU();
    void OnCategoryMemory();
    void OnCloseBtn();
    // Draws the window above the other desktop windows.
    void OnBringToFront();

    TEMPLATE_FIELDS;

    // The shop closes when a mini-game opens.
    void OnMiniGameEntered(IMiniGame& game) override;
    void OnMiniGameLeft(bool) override {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowPage(size_t index);

    platform::Subscription miniGames_;
};
