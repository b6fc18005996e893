#pragma once
#include <functional>

#include "foundation/UIListItem.h"

namespace platform {
class Label;
class Image;
}  // namespace platform

// One user issue in the run panel's list; the player selects one at a time and handles it.
class ServerBackgroundRun_IssueItem : public UIListItem {
public:
    platform::Label* text = nullptr;
    platform::Image* bg = nullptr;  // the highlight
    bool isSelect = false;
    // Set by the panel that made the item: clears every item's selection before this one is selected.
    std::function<void()> clearListSelection;

    // Bound to the item's button: this item becomes the only selected one.
    void OnSelect();
    void ClearSelect();

    TEMPLATE_FIELDS;
};
