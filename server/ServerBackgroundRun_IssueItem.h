#pragma once
#include "foundation/UIListItem.h"

namespace platform {
class Label;
class Image;
}  // namespace platform
class ServerBackgroundRun_RunPanel;

// One user issue in the run panel's list; the player selects one at a time and handles it.
class ServerBackgroundRun_IssueItem : public UIListItem {
public:
    platform::Label* text = nullptr;
    platform::Image* bg = nullptr;  // the highlight
    bool isSelect = false;
    // The panel that made the item and owns its list.
    ServerBackgroundRun_RunPanel* runPanel = nullptr;

    // Bound to the item's button: this item becomes the only selected one.
    void OnSelect();
    void ClearSelect();

    void Read(platform::TemplateReader& r) override;
    void Write(platform::TemplateWriter& w) const override;
};
