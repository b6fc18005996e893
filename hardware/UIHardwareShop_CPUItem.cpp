/*
 * Fills one entry of the shop's catalogue from its row in the CPU table. SetInfo sets the picture
 * and takes the label from OfferText.
 */
#include "hardware/UIHardwareShop_CPUItem.h"

#include <fmt/format.h>

#include "model/ConfigFiles.h"
#include "model/ConfigHardwareCPU.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

template <class V>
void UIHardwareShop_CPUItem::Fields(V& v) {
    v("image", image);
    v("text", text);
}

DEFINE_TEMPLATE_FIELDS(UIHardwareShop_CPUItem);

std::string UIHardwareShop_CPUItem::OfferText(const ConfigHardwareCPU& row) {
    std::string out = row.company + " " + row.brand + "\n";
    // Both wordings print the same frequency field: 166 gives "PR 166" when pr is 1 and "166 MHz"
    // otherwise.
    out += row.pr == 1 ? fmt::format("PR {0}\n", row.frequency) : fmt::format("{0} MHz\n", row.frequency);
    out += "(To be continued...)";
    return out;
}

void UIHardwareShop_CPUItem::SetInfo(int cpu) {
    const auto* row = ConfigFiles::hardwareCPU.Get<ConfigHardwareCPU>(cpu);
    if (!row) return;
    if (image) {
        image->SetSprite(row->atlas + "/" + row->sprite);
        // Must follow SetSprite, since the native size is that of the current picture.
        image->SetNativeSize();
    }
    if (text) text->SetText(OfferText(*row));
}

REGISTER_COMPONENT(UIHardwareShop_CPUItem, UIHardwareShop_CPUItem) {}
