#include "platform/services/Assets.h"

#include <cstdlib>  // defines __GLIBC__ where it applies
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"

namespace platform::Assets {

void ReleaseUnused() {
    Renderer* r = Renderer::Current();
    if (!r) return;
    // Atlases first: they hold textures that the renderer can only free once the atlases let go.
    SpriteAtlas::ReleaseUnused(*r);
    r->ReleaseUnused();
}

void CollectMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace platform::Assets
