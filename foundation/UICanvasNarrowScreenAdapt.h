#pragma once
#include "platform/core/Component.h"

// Fits the canvas to the screen: a screen wider than the reference follows the height (extra room at
// the sides), a narrower or taller one follows the width (extra room above and below).
class UICanvasNarrowScreenAdapt : public platform::Component {
public:
    int standardWidth = 1280;
    int standardHeight = 720;

    // 1 (follow the height) when the screen is wider than the reference, else 0.
    static float MatchFor(platform::Vec2 screen, int standardWidth, int standardHeight);
    TEMPLATE_FIELDS;

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();
    platform::Vec2 appliedFor_{};
};
