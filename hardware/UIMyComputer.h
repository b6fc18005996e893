#pragma once
#include <string>

#include "foundation/UI.h"
#include "platform/ui/Label.h"

class ConfigHardwareCPU;

// The My Computer window: the parts of the simulated machine.
class UIMyComputer : public UI {
public:
    platform::Label* info = nullptr;

    // The parts list: the processor line when its row exists, then the three fixed parts.
    static std::string PartsText(const ConfigHardwareCPU* cpu);

    void OnCloseBtn();
    void OnBringToFront();

    TEMPLATE_FIELDS;

protected:
    void Start() override;
};
