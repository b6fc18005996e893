/*
 * Computes the scale that fits a world box into a pixel rectangle.
 */
#include "platform/input/WorldFit.h"

#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace platform {

float WorldFit::ScaleFor(Vec2 box, Vec2 pixels, float pixelsPerUnit) {
    if (box.x <= 0 || box.y <= 0 || pixelsPerUnit <= 0) return 0;
    // The tighter axis decides: a 4 by 2 box at 72 pixels per unit in 576 by 216 pixels gives
    // min(2, 1.5) = 1.5.
    return std::max(0.f, std::min(pixels.x / (box.x * pixelsPerUnit), pixels.y / (box.y * pixelsPerUnit)));
}

template <class V>
void WorldFit::Fields(V& v) {
    v("size", size);
    v.FailIf(size.x <= 0 || size.y <= 0, "size must be above 0");
}

DEFINE_TEMPLATE_FIELDS(WorldFit);

REGISTER_COMPONENT(WorldFit, WorldFit) {}

}  // namespace platform
