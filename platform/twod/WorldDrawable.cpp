#include "platform/twod/WorldDrawable.h"

#include <cmath>

#include "platform/input/Camera.h"

namespace platform {

Rect WorldToPixels(const Camera& camera, Vec2 screen, Vec2 worldMin, Vec2 worldMax) {
    Vec2 a = Camera::ScreenToPixel(camera.WorldToScreen(worldMin, screen), screen);
    Vec2 b = Camera::ScreenToPixel(camera.WorldToScreen(worldMax, screen), screen);
    float l = std::round(std::min(a.x, b.x)), r = std::round(std::max(a.x, b.x));
    float t = std::round(std::min(a.y, b.y)), bt = std::round(std::max(a.y, b.y));
    return {l, t, r - l, bt - t};
}

void WorldDrawable::SetSortingOrder(int order) {
    if (order == sortingOrder) return;
    sortingOrder = order;
    MarkDirty();
}

}  // namespace platform
