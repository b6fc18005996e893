/*
 * Turns world rectangles into whole-pixel screen rectangles and uses them to limit what is
 * redrawn. A drawable reports its world box, ScreenPlace converts it, and MarkDirtyWorld hands the
 * scene the visible pixels of a changed part.
 */
#include "platform/twod/WorldDrawable.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/Camera.h"
#include "platform/twod/WorldView.h"

namespace platform {

Rect WorldToPixels(const Camera& camera, Vec2 screen, Vec2 worldMin, Vec2 worldMax) {
    Vec2 a = Camera::ScreenToPixel(camera.WorldToScreen(worldMin, screen), screen);
    Vec2 b = Camera::ScreenToPixel(camera.WorldToScreen(worldMax, screen), screen);
    // Edges are rounded, not the width: 10.4 to 20.6 becomes 10 to 21, 11 wide, and a neighbour
    // starting at 20.6 starts at 21 too.
    float l = std::round(std::min(a.x, b.x)), r = std::round(std::max(a.x, b.x));
    float t = std::round(std::min(a.y, b.y)), bt = std::round(std::max(a.y, b.y));
    return {l, t, r - l, bt - t};
}

void WorldDrawable::SetSortingOrder(int order) {
    if (order == sortingOrder) return;
    sortingOrder = order;
    MarkDirty();
}

std::optional<Rect> WorldDrawable::ScreenPlace(const Camera& camera, Vec2 screen) const {
    Vec2 min, max;
    if (!WorldBounds(min, max)) return std::nullopt;
    return WorldToPixels(camera, screen, min, max);
}

void WorldDrawable::MarkDirtyWorld(Vec2 worldMin, Vec2 worldMax) const {
    Scene* scene = GetNode() ? GetNode()->GetScene() : nullptr;
    if (!scene) return;
    Camera* camera = Camera::Main();
    Runtime* runtime = Runtime::TryGet();
    Rect part;
    if (camera && runtime) {
        const Vec2 screen = runtime->ScreenSize();
        // Cutting to the view keeps a change hidden by a clipping window from marking pixels
        // outside it.
        part = WorldToPixels(*camera, screen, worldMin, worldMax).Intersect(WorldView::View(*GetNode(), screen));
    }
    scene->MarkDirty(*GetNode(), part);
}

}  // namespace platform
