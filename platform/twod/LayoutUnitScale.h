#pragma once
#include "platform/core/Component.h"

namespace platform {

// On a scene object hung under a UI node: keeps the node's scale at that UI node's pixels per layout
// unit over the main camera's pixels per world unit, so that below it one world unit is one layout unit
// of the window it lies in, at every screen size and camera. Positions and sizes of the objects below
// are then written in the window's own units.
class LayoutUnitScale : public Component {
public:
    // Brings the scale up to date with the last layout pass (done every frame after the updates).
    void Apply();
    // The scale that Apply sets, or 0 without a UI parent or a camera.
    float WantedScale() const;

protected:
    void Start() override;
    void LateUpdate() override { Apply(); }
};

}  // namespace platform
