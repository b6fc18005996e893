/*
 * Runs the hardware shop window, which shows one catalogue page at a time. From Awake to OnDestroy
 * it is reachable through Instance and listens for mini-games, whose opening destroys it. Start
 * shows the CPU page and fills its items from the list on sale.
 */
#include "hardware/UIHardwareShop.h"

#include "desk/MiniGameManager.h"
#include "model/GameConst.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

template <class V>
void UIHardwareShop::Fields(V& v) {
    v("pages", pages);
    v("cpuItems", cpuItems);
}

DEFINE_TEMPLATE_FIELDS(UIHardwareShop);

void UIHardwareShop::Awake() {
    Instance = this;
    miniGames_ = MiniGameManager::Instance().AddListener(this);
}

void UIHardwareShop::OnDestroy() {
    // Stops listening before the rest of the teardown, so no mini-game event reaches a
    // half-destroyed window.
    miniGames_.Reset();
    UI::OnDestroy();
    // If another shop has since taken over Instance, its pointer must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void UIHardwareShop::OnMiniGameEntered(IMiniGame&) {
    GetNode()->Destroy();
}

void UIHardwareShop::Start() {
    ShowPage(0);
    for (size_t i = 0; i < cpuItems.size() && i < GameConst::CPUOnSel.size(); ++i)
        cpuItems[i]->SetInfo(GameConst::CPUOnSel[i]);
}

void UIHardwareShop::ShowPage(size_t index) {
    // Hiding everything first leaves one page visible; an index past the end leaves none.
    for (platform::Node* page : pages) page->SetActive(false);
    if (index < pages.size()) pages[index]->SetActive(true);
}

void UIHardwareShop::OnCategoryCPU() {
    ShowPage(0);
}

void UIHardwareShop::OnCategoryMemory() {
    ShowPage(1);
}

void UIHardwareShop::OnCloseBtn() {
    GetNode()->Destroy();
}

void UIHardwareShop::OnBringToFront() {
    GetNode()->SetAsLastSibling();
}

REGISTER_COMPONENT(UIHardwareShop, UIHardwareShop) {
    type.Handler("OnCategoryCPU", &UIHardwareShop::OnCategoryCPU)
        .Handler("OnCategoryMemory", &UIHardwareShop::OnCategoryMemory)
        .Handler("OnCloseBtn", &UIHardwareShop::OnCloseBtn)
        .Handler("OnBringToFront", &UIHardwareShop::OnBringToFront);
}
