#pragma once

namespace platform {

// Memory held by assets.
namespace Assets {
// Frees cached textures, text lines and fonts that nothing uses, and sprite atlases that nothing was
// drawn from in the last frame (they load again when next drawn).
void ReleaseUnused();
// Gives freed heap memory back to the system where the C library can.
void CollectMemory();
}  // namespace Assets

}  // namespace platform
