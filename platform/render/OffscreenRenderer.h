#pragma once
#include "platform/render/SurfaceRenderer.h"

namespace platform {

// Software drawing into a picture of its own (headless runs, tests, benchmarks): the surface renderer
// with the surface it draws into.
class OffscreenRenderer final : public SurfaceRenderer {
public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer() override;
    // Draws into a new picture of this size from now on.
    void Resize(int width, int height);

private:
    SurfaceHandle picture_;
};

}  // namespace platform
