#pragma once
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

// Owning handles for SDL's objects: each is freed once, by its owner, and never by hand.
struct SdlDelete {
    void operator()(SDL_Texture* texture) const noexcept;
    void operator()(SDL_Surface* surface) const noexcept;
    void operator()(TTF_Font* font) const noexcept;
    void operator()(SDL_Renderer* renderer) const noexcept;
};
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDelete>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDelete>;
using FontHandle = std::unique_ptr<TTF_Font, SdlDelete>;
// SDL frees a renderer's textures with it, so each texture keeps its renderer: the renderer goes after the
// last of them, and no texture is freed twice.
using RendererHandle = std::shared_ptr<SDL_Renderer>;
RendererHandle MakeRendererHandle(SDL_Renderer* renderer);

}  // namespace platform
