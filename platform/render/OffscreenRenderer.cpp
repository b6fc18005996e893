/*
 * Gives the surface renderer a picture of its own, detaching the old target before that surface is
 * freed and attaching the new one after.
 */
#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>

namespace platform {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    Resize(width, height);
}

OffscreenRenderer::~OffscreenRenderer() {
    SetTarget(nullptr);  // before the picture goes
}

void OffscreenRenderer::Resize(int width, int height) {
    SetTarget(nullptr);
    picture_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SetTarget(picture_.get());
}

}  // namespace platform
