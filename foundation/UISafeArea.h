#pragma once
#include "platform/core/Component.h"

// Sizes its node to the screen's safe area (free of notches and system bars), once, when created.
class UISafeArea : public platform::Component {
public:
    // The size offset that gives a node of `anchorSpan` (its size without offset, layout units) the
    // safe area's size, converted from pixels to layout units.
    static platform::Vec2 SizeOffsetFor(platform::Vec2 safeAreaPixels, float unitScale,
                                        platform::Vec2 anchorSpan);

protected:
    void Awake() override;
};
