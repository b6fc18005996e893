#pragma once
#include "platform/core/Component.h"

// Narrows a desktop area wider than 16:9 by half of its excess width, once, when it is created.
class DeskTopScale : public platform::Component {
public:
    static constexpr float MaxAspect = 16.f / 9.f;
    // The size offsets for an area of this size; false when the area is left as it is.
    static bool OffsetFor(platform::Vec2 size, platform::Vec2& offset);

protected:
    void Awake() override;
};
