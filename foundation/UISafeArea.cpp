/*
 * Turns the safe area's pixels into a size offset, after a layout pass has brought the node's size
 * up to date.
 */
#include "foundation/UISafeArea.h"

#include "platform/app/Engine.h"
#include "platform/resources/Template.h"

platform::Vec2 UISafeArea::SizeOffsetFor(platform::Vec2 safe, float unitScale, platform::Vec2 anchorSpan) {
    float k = unitScale > 0 ? unitScale : 1;
    // 2400 by 1080 pixels at scale 1.5 are 1600 by 720 units; a span of 1280 by 720 leaves an
    // offset of 320 by 0.
    return {safe.x / k - anchorSpan.x, safe.y / k - anchorSpan.y};
}

void UISafeArea::Awake() {
    platform::Engine& engine = platform::Engine::Get();
    engine.Layout();
    platform::Node* node = GetNode();
    platform::Vec2 current = node->LayoutSize();
    platform::Vec2 offset = node->HasLayout() ? node->Layout()->sizeDelta : platform::Vec2{};
    platform::Rect safe = engine.SafeArea();
    node->SetSizeDelta(SizeOffsetFor({safe.w, safe.h}, node->UnitScale(), current - offset));
}

REGISTER_COMPONENT(UISafeArea, UISafeArea) {}
