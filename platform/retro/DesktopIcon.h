#pragma once
#include "platform/ui/Button.h"

namespace platform {

class Image;
class Label;

// A desktop icon: a picture with a caption under it. A tap selects it (the caption turns white on navy
// and the picture takes a blue tint; the other icons of the same desktop are deselected) and fires its
// click, as a button does. A press that moves `dragThreshold` layout units becomes a drag: the icon
// follows the finger inside its parent's area and is left where the finger lifts, without a click.
// A locked icon (not interactable) neither selects, moves nor clicks.
class DesktopIcon : public Button {
public:
    Ref<Node> caption;  // the label under the picture; by default the child named "caption"
    Ref<Node> picture;  // the picture; by default the child named "picture"
    Color selectedCaption = Palette::TitleActive;
    Color selectedText = Palette::Highlight;
    Color selectedTint{128, 128, 255, 255};
    float dragThreshold = 8;  // layout units
    bool draggable = true;

    bool Selected() const { return selected_; }
    void SetSelected(bool on);
    bool Dragging() const { return dragging_; }
    // Deselects every icon directly under `desktop`.
    static void DeselectAll(Node& desktop);

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;
    void Draw(DrawContext& ctx) override;
    bool Draws() const override { return selected_; }
    void OnPointer(const PointerEvent& e) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void KeepInside();
    bool selected_ = false;
    bool pressing_ = false;
    bool dragging_ = false;
    Vec2 grabFinger_{};
    Vec2 grabPosition_{};
    Color captionText_{};
    Color pictureColor_{};
};

}  // namespace platform
