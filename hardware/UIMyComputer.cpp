/*
 * Shows the parts of the player's machine in a desktop window. Start looks up the saved processor
 * once and writes the list into the label, so a later change of processor does not alter a window
 * already open.
 */
#include "hardware/UIMyComputer.h"

#include "desk/GameContext.h"
#include "model/ConfigFiles.h"
#include "model/ConfigHardwareCPU.h"
#include "model/Data.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

template <class V>
void UIMyComputer::Fields(V& v) {
    v("info", info);
}

DEFINE_TEMPLATE_FIELDS(UIMyComputer);

std::string UIMyComputer::PartsText(const ConfigHardwareCPU* cpu) {
    std::string out;
    // The clock rate wording stands for every processor here, rated ones included.
    if (cpu)
        out = cpu->company + " " + cpu->brand + " Processor " + std::to_string(cpu->frequency) + " MHz\n";
    out += "Socket 7 Mainboard\n";
    out += "VIA Apollo VT chipset\n";
    out += "16MB DDR SDRAM\n";
    return out;
}

void UIMyComputer::Start() {
    // Stays null without saved hardware, and PartsText then leaves out the processor line.
    const ConfigHardwareCPU* cpu = nullptr;
    if (const Data* data = GameContext::Saved(); data && data->hardware)
        cpu = ConfigFiles::hardwareCPU.Get<ConfigHardwareCPU>(data->hardware->cpu);
    if (info) info->SetText(PartsText(cpu));
}

void UIMyComputer::OnCloseBtn() {
    GetNode()->Destroy();
}

void UIMyComputer::OnBringToFront() {
    GetNode()->SetAsLastSibling();
}

REGISTER_COMPONENT(UIMyComputer, UIMyComputer) {
    type.Handler("OnCloseBtn", &UIMyComputer::OnCloseBtn)
        .Handler("OnBringToFront", &UIMyComputer::OnBringToFront);
}
