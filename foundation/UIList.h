#pragma once
#include <vector>

#include "foundation/SceneNodeUtil.h"
#include "foundation/UIListItem.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/ui/ScrollView.h"

// A list that clones a hidden row template into its content area and sizes the content to its rows.
// It sits on the viewport node; the content is the template's parent, which stacks the rows itself.
class UIList : public platform::Component {
public:
    UIListItem* itemTemplate = nullptr;
    std::vector<platform::Ref<UIListItem>> items;
    // The scroll view on the same node, found when the list is created.
    platform::ScrollView* scrollRect = nullptr;
    // The axes the content grows along: the scroll view's, or designer-set for a list without one.
    bool horizontal = false;
    bool vertical = true;

    // A shown copy of the template, appended to the items; nullptr (and an error line) when the copy
    // has no UIListItem (or not a T).
    template <class T = UIListItem>
    T* CreateItem() {
        UIListItem* item = CopyTemplate();
        if (!item) return nullptr;
        T* typed = dynamic_cast<T*>(item);
        if (!typed) {
            platform::Log::Error("crete item failed, need UIListItem component");
            return nullptr;
        }
        items.emplace_back(item);
        CalcContentSize();
        return typed;
    }
    // Destroys item `index` and sizes the content again; an index outside the list does nothing.
    void RemoveItem(int index);
    // Destroys every item; the content keeps its size.
    void Clear();
    // Width and height of n rows of the template's size, at least the viewport's, along the scrolling axes.
    void CalcContentSize();
    // The content node (the template's parent), or nullptr.
    platform::Node* Content() const;

    TEMPLATE_FIELDS;

protected:
    void Awake() override;
    // Hides the template, so that only copies are seen.
    void Start() override;

private:
    UIListItem* CopyTemplate();
};
