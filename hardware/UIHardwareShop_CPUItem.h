#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class ConfigHardwareCPU;

// One processor on offer in the hardware shop: its picture and its three-line label.
class UIHardwareShop_CPUItem : public platform::Component {
public:
    platform::Image* image = nullptr;
    platform::Label* text = nullptr;

    // Fills the item from the CPU table row `cpu`; a missing row leaves the template's picture and label.
    void SetInfo(int cpu);
    // The label of an offer: maker and model, clock rate or rating, and the end of the catalogue.
    static std::string OfferText(const ConfigHardwareCPU& row);

    TEMPLATE_FIELDS;
};
