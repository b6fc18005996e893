#pragma once
#include <optional>

#include "platform/core/Component.h"

namespace platform {

class Camera;
class Renderer;

// A world rectangle (min and max corners, y up) seen through the camera as a pixel rectangle (origin
// top-left), its edges rounded to whole pixels so that neighbouring rectangles meet without gaps or overlaps.
Rect WorldToPixels(const Camera& camera, Vec2 screen, Vec2 worldMin, Vec2 worldMax);

// What a scene object needs to draw itself: the renderer, the camera it is seen through, the screen.
struct WorldDrawContext {
    Renderer& renderer;
    const Camera& camera;
    Vec2 screen;  // pixels
    float alpha;  // product of the transparency groups above
    Rect clip;    // the part of the screen being drawn (pixels): what lies wholly outside it shows nothing
    Rect ToPixels(Vec2 worldMin, Vec2 worldMax) const {
        return WorldToPixels(camera, screen, worldMin, worldMax);
    }
};

// A scene object that draws in the world through the main camera. The world pass draws these by
// `sortingOrder` (lower first), then by z (farther, i.e. larger z, first), then in tree order.
class WorldDrawable : public Component {
public:
    int sortingOrder = 0;
    void SetSortingOrder(int order);

    virtual void DrawWorld(const WorldDrawContext& ctx) = 0;
    // The world rectangle it covers (min and max corners); false when it shows nothing there.
    virtual bool WorldBounds(Vec2& min, Vec2& max) const {
        (void)min;
        (void)max;
        return false;
    }
    // The pixels it covers seen through the camera on a screen of this size: its world rectangle's.
    std::optional<Rect> ScreenPlace(const Camera& camera, Vec2 screen) const;
    // Where the world pass last drew it (pixels, inside what clips it), kept so that a change marks the
    // place it leaves; nullopt before it is drawn.
    const std::optional<Rect>& LastDrawn() const { return lastDrawn_; }
    void SetLastDrawn(const std::optional<Rect>& place) { lastDrawn_ = place; }
    // The UI pass must not draw these.
    bool Draws() const final { return false; }

protected:
    // A change of a part of what it draws, there only (world rectangle): a tile of a map.
    void MarkDirtyWorld(Vec2 worldMin, Vec2 worldMax) const;

private:
    std::optional<Rect> lastDrawn_;
};

}  // namespace platform
