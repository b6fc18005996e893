#include "platform/render/SdlHandles.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace platform {

void SdlDelete::operator()(SDL_Texture* texture) const noexcept {
    SDL_DestroyTexture(texture);
}

void SdlDelete::operator()(SDL_Surface* surface) const noexcept {
    SDL_FreeSurface(surface);
}

void SdlDelete::operator()(TTF_Font* font) const noexcept {
    // TTF_Quit frees every font's face with the library: closing one after it would free it twice.
    if (TTF_WasInit()) TTF_CloseFont(font);
}

void SdlDelete::operator()(SDL_Renderer* renderer) const noexcept {
    SDL_DestroyRenderer(renderer);
}

RendererHandle MakeRendererHandle(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    return RendererHandle(renderer, SdlDelete{});
}

}  // namespace platform
