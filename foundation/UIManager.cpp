/*
 * Loads a screen from prefix plus name and records its controller until that controller reports
 * its own end through NotifyUIDestroy. Init has to run first, since it sets the prefix and the
 * default parent.
 */
#include "foundation/UIManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/SceneNodeUtil.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/resources/Template.h"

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
    if (std::find(managedUI.begin(), managedUI.end(), ui) == managedUI.end()) managedUI.push_back(ui);
    platform::Audio::Play("window_open");
    return ui;
}

UI* UIManager::ShowUIDeskPanel(const std::string& name) {
    return ShowUI(name, DeskPanel());
}

UI* UIManager::FindOpen(const std::string& uiName) const {
    // The name compared is that of the exact class, and a screen being closed is still found until
    // its node goes.
    for (UI* ui : managedUI)
        if (ClassName(typeid(*ui)) == uiName) return ui;
    return nullptr;
}

void UIManager::NotifyUIDestroy(UI* ui) {
    // May run twice for one screen, from OnDestroy and from the destructor; the second call finds
    // nothing. Only the address is compared.
    std::erase(managedUI, ui);
}

void UIManager::CloseAllManagedUI() {
    // The list is moved out first, so that NotifyUIDestroy cannot change the vector this loop
    // walks.
    auto open = std::move(managedUI);
    managedUI.clear();
    for (UI* ui : open) ui->GetNode()->Destroy();
}

const std::string& UIManager::ClassName(std::type_index type) {
    return platform::ComponentRegistry::NameOf(type);
}
