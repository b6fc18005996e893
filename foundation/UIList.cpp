/*
 * Copies a template row into the template's parent for each item and works out the content's size
 * from the item count. CreateItem goes through CopyTemplate, records the row and then calls
 * CalcContentSize; RemoveItem drops the entry before doing the same. Start hides the template, so
 * CopyTemplate switches each copy on.
 */
#include "foundation/UIList.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

template <class V>
void UIList::Fields(V& v) {
    v("itemTemplate", itemTemplate);
    v("horizontal", horizontal);
    v("vertical", vertical);
}

DEFINE_TEMPLATE_FIELDS(UIList);

void UIList::Awake() {
    scrollRect = GetComponent<platform::ScrollView>();
    if (scrollRect) {
        horizontal = scrollRect->horizontal;
        vertical = scrollRect->vertical;
    }
}

void UIList::Start() {
    if (itemTemplate) itemTemplate->GetNode()->SetActive(false);
}

platform::Node* UIList::Content() const {
    return itemTemplate ? itemTemplate->GetNode()->Parent() : nullptr;
}

UIListItem* UIList::CopyTemplate() {
    platform::Node* content = Content();
    if (!content) {
        platform::Log::Error("crete item failed, need UIListItem component");
        return nullptr;
    }
    platform::Node* copy = SceneNodeUtil::Copy(*itemTemplate->GetNode(), content);
    if (!copy) return nullptr;
    copy->SetActive(true);
    UIListItem* item = copy->GetComponent<UIListItem>();
    if (!item) platform::Log::Error("crete item failed, need UIListItem component");
    return item;
}

void UIList::RemoveItem(int index) {
    if (index < 0 || index >= int(items.size())) return;
    // The row may already be gone; its entry is erased all the same, and later rows move down one
    // index.
    if (UIListItem* item = items[size_t(index)].Get()) item->GetNode()->Destroy();
    items.erase(items.begin() + index);
    CalcContentSize();
}

void UIList::Clear() {
    for (auto& ref : items)
        if (UIListItem* item = ref.Get()) item->GetNode()->Destroy();
    items.clear();
}

void UIList::CalcContentSize() {
    platform::Node* content = Content();
    if (!content || !content->HasLayout()) return;
    platform::Engine::Get().Layout();
    // Counts entries, not child nodes: the template is a child too, and a removed row stays one
    // until the frame ends.
    const float n = float(items.size());
    platform::Vec2 row = itemTemplate->GetNode()->LayoutSize();
    platform::Vec2 view = GetNode()->LayoutSize();
    platform::Vec2 current = content->LayoutSize();
    // Ten rows 40 high in a view 300 high need 400; five need 200 and get 300.
    platform::Vec2 size{std::max(row.x * n, view.x), std::max(row.y * n, view.y)};
    if (vertical && !horizontal) size.x = current.x;
    if (horizontal && !vertical) size.y = current.y;
    // The size delta is what the size exceeds the anchors' span by.
    const platform::Vec2 delta = content->Layout()->sizeDelta;
    // With a current height of 300 and a delta of 0 the span is 300, so a size of 400 gives a
    // delta of 100.
    platform::Vec2 span{current.x - delta.x, current.y - delta.y};
    content->SetSizeDelta({size.x - span.x, size.y - span.y});
}

REGISTER_COMPONENT(UIList, UIList) {}
