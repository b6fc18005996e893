#include "hardware/UIHardwareShop_CPUItem.h"

#include <fmt/format.h>

#include "model/ConfigFiles.h"
#include "model/ConfigHardwareCPU.h"
#include "platform/resources/Template.h"

void UIHardwareShop_CPUItem::Read(platform::TemplateReader& r) {
    r.Ref("image", image);
    r.Ref("text", text);
}

void UIHardwareShop_CPUItem::Write(platform::TemplateWriter& w) const {
    w.Ref("image", image);
    w.Ref("text", text);
}

std::string UIHardwareShop_CPUItem::OfferText(const ConfigHardwareCPU& row) {
    std::string out = row.company + " " + row.brand + "\n";
    out += row.pr == 1 ? fmt::format("PR {0}\n", row.frequency) : fmt::format("{0} MHz\n", row.frequency);
    out += "(To be continued...)";
    return out;
}

void UIHardwareShop_CPUItem::SetInfo(int cpu) {
    const auto* row = ConfigFiles::hardwareCPU.Get<ConfigHardwareCPU>(cpu);
    if (!row) return;
    if (image) {
        image->SetSprite(row->atlas + "/" + row->sprite);
        image->SetNativeSize();
    }
    if (text) text->SetText(OfferText(*row));
}

REGISTER_COMPONENT(UIHardwareShop_CPUItem, UIHardwareShop_CPUItem) {}
