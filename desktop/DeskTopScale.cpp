/*
 * Trims a too-wide area in Awake, after a layout pass that makes the measured size current.
 */
#include "desktop/DeskTopScale.h"

#include "platform/app/Engine.h"
#include "platform/resources/Template.h"

bool DeskTopScale::OffsetFor(platform::Vec2 size, platform::Vec2& offset) {
    if (size.y <= 0 || size.x / size.y <= MaxAspect) return false;
    // At 2000 by 900 the 16:9 width is 1600, giving (1600 - 2000) / 2 = -200.
    offset = {(size.y * 16 / 9 - size.x) * 0.5f, 0};
    return true;
}

void DeskTopScale::Awake() {
    platform::Engine::Get().Layout();
    platform::Vec2 offset;
    if (OffsetFor(GetNode()->LayoutSize(), offset)) GetNode()->SetSizeDelta(offset);
}

REGISTER_COMPONENT(DeskTopScale, DeskTopScale) {}
