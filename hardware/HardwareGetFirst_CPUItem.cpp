/*
 * Fills one entry of the first processor choice from its row in the CPU table. HardwareGetFirst
 * calls SetInfo with an id from the offer, and InfoText builds the label.
 */
#include "hardware/HardwareGetFirst_CPUItem.h"

#include <fmt/format.h>

#include "model/ConfigFiles.h"
#include "model/ConfigHardwareCPU.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

template <class V>
void HardwareGetFirst_CPUItem::Fields(V& v) {
    v("image", image);
    v("text", text);
}

DEFINE_TEMPLATE_FIELDS(HardwareGetFirst_CPUItem);

std::string HardwareGetFirst_CPUItem::InfoText(const ConfigHardwareCPU& row) {
    return fmt::format("{0} {1}\n{2} MHz", row.company, row.brand, row.frequency);
}

void HardwareGetFirst_CPUItem::SetInfo(int cpu) {
    const auto* row = ConfigFiles::hardwareCPU.Get<ConfigHardwareCPU>(cpu);
    if (!row) return;
    if (image) {
        image->SetSprite(row->atlas + "/" + row->sprite);
        // Sizing comes after the sprite is set, so that it follows the new picture and not the
        // template's.
        image->SetNativeSize();
    }
    if (text) text->SetText(InfoText(*row));
}

REGISTER_COMPONENT(HardwareGetFirst_CPUItem, HardwareGetFirst_CPUItem) {}
