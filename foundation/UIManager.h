#pragma once
#include <string>
#include <typeindex>
#include <unordered_set>

#include "foundation/SingletonClass.h"
#include "foundation/UI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

// Opens screens from their templates by name and keeps the set of screens it opened until each closes.
class UIManager : public SingletonClass<UIManager> {
public:
    platform::Ref<platform::Node> defaultUIParent;
    std::string prefix;
    std::unordered_set<UI*> managedUI;

    // Called once at start-up with the canvas root and "UI/".
    void Init(platform::Node* defaultUIParent, std::string prefix);

    // The screen template prefix + uiName under uiParent (nullptr: the scene root); nullptr and the error
    // line "can't find ui <name>" when there is no such template.
    UI* ShowUI(const std::string& uiName, platform::Node* uiParent);
    // The screen of class T, named after it, under uiParent (nullptr: the canvas root).
    template <class T>
    T* ShowUI(platform::Node* uiParent = nullptr) {
        if (!uiParent) uiParent = defaultUIParent.Get();
        T* ui = dynamic_cast<T*>(ShowUI(ClassName(typeid(T)), uiParent));
        if (ui) managedUI.insert(ui);
        return ui;
    }
    // The same, on the desk panel: the area of the desktop that holds its windows.
    UI* ShowUIDeskPanel(const std::string& name);
    template <class T>
    T* ShowUIDeskPanel() {
        return ShowUI<T>(DeskPanelNode());
    }

    void NotifyUIDestroy(UI* ui);
    // Destroys every open screen's node and empties the set at once.
    void CloseAllManagedUI();

private:
    friend class SingletonClass<UIManager>;
    UIManager() = default;
    static const std::string& ClassName(std::type_index type);
    static platform::Node* DeskPanelNode();
};
