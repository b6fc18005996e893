#pragma once
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/SingletonClass.h"
#include "foundation/UI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

// Opens screens from their templates by name and keeps the screens it opened, in the order they opened,
// until each closes.
class UIManager : public SingletonClass<UIManager> {
public:
    platform::Ref<platform::Node> defaultUIParent;
    std::string prefix;
    // Open screens, oldest first.
    std::vector<UI*> managedUI;

    // Called once at start-up with the canvas root and "UI/".
    void Init(platform::Node* defaultUIParent, std::string prefix);
    // The node inside which desktop windows open; the desk panel registers itself here (nullptr: none).
    void SetDeskPanel(platform::Node* panel) { deskPanel = panel; }
    platform::Node* DeskPanel() const { return deskPanel.Get(); }

    // The screen template prefix + uiName under uiParent (nullptr: the scene root); nullptr and the error
    // line "can't find ui <name>" when there is no such template.
    UI* ShowUI(const std::string& uiName, platform::Node* uiParent);
    // The screen of class T, named after it, under uiParent (nullptr: the canvas root).
    template <class T>
    T* ShowUI(platform::Node* uiParent = nullptr) {
        if (!uiParent) uiParent = defaultUIParent.Get();
        return dynamic_cast<T*>(ShowUI(ClassName(typeid(T)), uiParent));
    }
    // The same, on the desk panel: the area of the desktop that holds its windows.
    UI* ShowUIDeskPanel(const std::string& name);
    template <class T>
    T* ShowUIDeskPanel() {
        return ShowUI<T>(DeskPanel());
    }

    // The oldest open screen whose controller is the component registered as uiName, or nullptr.
    UI* FindOpen(const std::string& uiName) const;

    void NotifyUIDestroy(UI* ui);
    // Destroys every open screen's node, oldest first, and forgets them all at once.
    void CloseAllManagedUI();

private:
    friend class SingletonClass<UIManager>;
    UIManager() = default;
    static const std::string& ClassName(std::type_index type);

    platform::Ref<platform::Node> deskPanel;
};
