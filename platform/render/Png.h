#pragma once
#include <string>

#include "platform/render/SdlHandles.h"

struct SDL_RWops;
struct SDL_Surface;

namespace platform::Png {

// Why a picture was not read.
enum class Fault {
    None,
    Broken,    // not a PNG, or not a whole one: cut short, a checksum or the compressed data wrong
    TooLarge,  // a side longer than the largest allowed (width and height say the size)
    NoMemory,  // its pixels could not be allocated
};

struct Picture {
    SurfaceHandle surface;  // ARGB8888 with alpha; nullptr on a fault
    Fault fault = Fault::None;
    int width = 0, height = 0;  // as the file's header gives them
};

// Decodes a PNG from the stream (which stays open) to the end of the file. Every kind of PNG comes out as
// 8 bits a channel with alpha: palettes and grey expanded, 16-bit channels cut to their high byte, a
// transparent colour or palette entry made transparent, interlacing undone, no gamma applied. A picture
// with a side longer than maxSide is refused from its header, before its pixels are allocated.
Picture Read(SDL_RWops* rw, int maxSide);

// Encodes the surface (any 32-bit or 24-bit format SDL converts from) as an 8-bit RGBA PNG, appended to
// `out`. False when it can't, with the reason in `why`.
bool Write(SDL_Surface* surface, std::string& out, std::string& why);

}  // namespace platform::Png
