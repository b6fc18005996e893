#pragma once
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
    // The UI pass must not draw these.
    bool Draws() const final { return false; }
};

}  // namespace platform
