#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class ConfigHardwareCPU;

// One processor of the first choice: its picture and a two-line label.
class HardwareGetFirst_CPUItem : public platform::Component {
public:
    platform::Image* image = nullptr;
    platform::Label* text = nullptr;

    // Fills the item from the CPU table row `cpu`; a missing row leaves the template's picture and label.
    void SetInfo(int cpu);
    // Maker and model, then the clock rate ("Intel Pentium\n90 MHz").
    static std::string InfoText(const ConfigHardwareCPU& row);

    TEMPLATE_FIELDS;
};
