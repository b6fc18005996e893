#include "platform/input/WorldFit.h"

#include "platform/resources/Template.h"

namespace platform {

float WorldFit::ScaleFor(Vec2 box, Vec2 pixels, float pixelsPerUnit) {
    if (box.x <= 0 || box.y <= 0 || pixelsPerUnit <= 0) return 0;
    return std::max(0.f, std::min(pixels.x / (box.x * pixelsPerUnit), pixels.y / (box.y * pixelsPerUnit)));
}

void WorldFit::Read(TemplateReader& r) {
    r.Get("size", size);
    if (size.x <= 0 || size.y <= 0) r.Fail("size must be above 0");
}

void WorldFit::Write(TemplateWriter& w) const {
    w.Set("size", size);
}

REGISTER_COMPONENT(WorldFit, WorldFit) {}

}  // namespace platform
