#pragma once
#include "platform/core/Component.h"

namespace platform {

class Camera;
class Renderer;

// What a scene object needs to draw itself: the renderer, the camera it is seen through, the screen.
struct WorldDrawContext {
    Renderer& renderer;
    const Camera& camera;
    Vec2 screen;  // pixels
    float alpha;  // product of the transparency groups above
    // A world rectangle (min and max corners, y up) as a pixel rectangle (origin top-left), its edges
    // rounded to whole pixels so that neighbouring rectangles meet without gaps or overlaps.
    Rect ToPixels(Vec2 worldMin, Vec2 worldMax) const;
};

// A scene object that draws in the world through the main camera. The world pass draws these by
// `sortingOrder` (lower first), then by z (farther, i.e. larger z, first), then in tree order.
class WorldDrawable : public Component {
public:
    int sortingOrder = 0;
    void SetSortingOrder(int order);

    virtual void DrawWorld(const WorldDrawContext& ctx) = 0;
    // The UI pass must not draw these.
    bool Draws() const final { return false; }
};

}  // namespace platform
