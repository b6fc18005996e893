/*
 * Makes its node the UI manager's desk panel on waking and withdraws it on destruction.
 */
#include "desk/DesktopPanel.h"

#include "foundation/UIManager.h"
#include "platform/resources/Template.h"

void DesktopPanel::Awake() {
    Instance = this;
    UIManager::Instance().SetDeskPanel(GetNode());
}

void DesktopPanel::OnDestroy() {
    // A panel that a later one has replaced must not clear the newer registration.
    if (Instance != this) return;
    Instance = nullptr;
    if (UIManager::Instance().DeskPanel() == GetNode()) UIManager::Instance().SetDeskPanel(nullptr);
}

REGISTER_COMPONENT(DesktopPanel, DesktopPanel) {}
