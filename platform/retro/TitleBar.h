#pragma once
#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

namespace platform {

// A window's title bar: paints the classic gradient and drags its window with the finger, keeping the
// window inside its parent's area. A press also brings the window to the front. The bar shows the active
// colours while its window is the front-most one among its siblings, the inactive grey otherwise. When
// the parent area changes size (the screen turned), a window left outside it is brought back in. A window
// larger than its area is made as large as the area (or, with `scaleToFit`, drawn smaller as a whole, for
// a window whose content can't reflow); one whose area is smaller than `maximiseBelow`
// either way fills it (maximised, as an old desktop did on a small screen) and floats again at its own
// size when the area grows.
class TitleBar : public Component {
public:
    Ref<Node> window;  // the node that moves; by default the bar's parent
    Color activeStart = Palette::TitleActive;
    Color activeEnd = Palette::TitleActiveEnd;
    Color inactiveStart = Palette::TitleInactive;
    Color inactiveEnd{181, 181, 181, 255};
    bool draggable = true;
    bool bringToFront = true;
    Vec2 maximiseBelow{};  // layout units; 0: never maximised
    bool scaleToFit = false;  // a window larger than its area is drawn smaller instead of cut to the area

    bool Maximised() const { return maximised_; }

    // The window is the last active child of its parent, drawn above its siblings.
    bool WindowIsFront() const;
    bool Dragging() const { return dragging_; }
    // Moves the window by a distance in layout units, then keeps it inside its parent.
    void MoveWindowBy(Vec2 delta);
    // Puts the window back inside its parent's area (layout units from the last layout pass).
    void KeepOnScreen();

    TEMPLATE_FIELDS;
    void Draw(DrawContext& ctx) override;
    bool Draws() const override { return true; }
    bool DrawsOpaque() const override {
        return activeStart.a == 255 && activeEnd.a == 255 && inactiveStart.a == 255 && inactiveEnd.a == 255;
    }
    bool RaycastTarget() const override { return true; }
    bool HandlesPointer() const override { return true; }
    void OnPointer(const PointerEvent& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnScreenResized() override { FollowArea(); }
    void OnSiblingsChanged() override;

private:
    // When the area has changed size since it was last seen, a window it no longer holds comes back inside.
    void FollowArea();
    // Sizes the window for its area: maximised, or its own size as far as the area holds it. True when
    // that changed the window.
    bool FitArea();
    RectLayout floating_{};  // the window's own layout, taken when the bar first sees its area
    bool haveFloating_ = false;
    bool maximised_ = false;
    bool dragging_ = false;
    Vec2 grabFinger_{};
    Vec2 grabPosition_{};
    Vec2 areaSize_{};          // the parent's size in pixels when last seen
    bool shownFront_ = false;  // whether the window was in front when last told
};

}  // namespace platform
