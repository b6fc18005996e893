#pragma once
#include <string>
#include <vector>

#include "foundation/UI.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

// The new parts over the whole screen: after 3 seconds they fly into the desktop's My Computer icon,
// shrinking to nothing, the screen fades, and the tutorial moves on to the first server start.
class HardwareGetAnim : public UI {
public:
    std::vector<platform::Node*> items;   // designer-set: the nodes that fly
    platform::Image* cpuImage = nullptr;  // the chosen processor's picture, among the items
    std::string itemAtlas;                // designer-set: the atlas of hardware pictures ("Hardware")
    platform::CanvasGroup* canvasGroup = nullptr;  // found at start

    static constexpr float SecondsStill = 3;
    static constexpr float SecondsToEnd = 5.1f;

    TEMPLATE_FIELDS;

protected:
    void Start() override;

private:
    // The still parts, their flight and the hand-over, on game time.
    platform::Routine Play();
    // The flight `a` of the way to the icon (0 to 1).
    void Fly(float a);
    // Finds, once, where each item must go to land on the desktop's My Computer icon.
    void AimAtMyComputer();

    // Per item: the icon's place in that item's layout units.
    std::vector<platform::Vec2> targets;
};
