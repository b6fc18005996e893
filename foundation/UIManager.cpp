#include "foundation/UIManager.h"

#include <fmt/format.h>

#include "foundation/SceneNodeUtil.h"
#include "platform/core/Log.h"
#include "platform/resources/Template.h"
#include "shell/DesktopPanel.h"

void UIManager::Init(platform::Node* parent, std::string pathPrefix) {
    defaultUIParent = parent;
    prefix = std::move(pathPrefix);
}

UI* UIManager::ShowUI(const std::string& uiName, platform::Node* uiParent) {
    std::string path = prefix + uiName;
    if (!platform::Templates::Exists(path)) {
        platform::Log::Error("can't find ui " + uiName);
        return nullptr;
    }
    platform::Node* node = SceneNodeUtil::LoadWithLayout(path, uiParent);
    if (!node) return nullptr;  // the template itself is broken; its fault is logged
    UI* ui = node->GetComponent<UI>();
    if (!ui) {
        platform::Log::Error(fmt::format("ui {} has no screen controller", uiName));
        return nullptr;
    }
    managedUI.insert(ui);
    return ui;
}

UI* UIManager::ShowUIDeskPanel(const std::string& name) {
    return ShowUI(name, DeskPanelNode());
}

void UIManager::NotifyUIDestroy(UI* ui) {
    managedUI.erase(ui);
}

void UIManager::CloseAllManagedUI() {
    auto open = std::move(managedUI);
    managedUI.clear();
    for (UI* ui : open) ui->GetNode()->Destroy();
}

const std::string& UIManager::ClassName(std::type_index type) {
    return platform::ComponentRegistry::NameOf(type);
}

platform::Node* UIManager::DeskPanelNode() {
    DesktopPanel* panel = DesktopPanel::Instance;
    return panel ? panel->GetNode() : nullptr;
}
