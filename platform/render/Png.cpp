#include "platform/render/Png.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <new>
#include <vector>

// The decoder writes the bytes of ARGB8888 as they lie in memory on a little-endian machine (every target).
#if SDL_BYTEORDER != SDL_LIL_ENDIAN
#error "Png.cpp writes ARGB8888 pixels in little-endian byte order"
#endif

namespace platform::Png {
namespace {

// libpng reports a fault by jumping back to the setjmp of the call that met it; it prints nothing.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void Ignore(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep data, size_t size) {
    auto* rw = static_cast<SDL_RWops*>(png_get_io_ptr(png));
    if (SDL_RWread(rw, data, 1, size) != size) png_error(png, "the file ends early");
}

void AppendBytes(png_structp png, png_bytep data, size_t size) {
    bool stored = true;
    try {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) png_error(png, "out of memory");
}
void Flush(png_structp) {}

struct ReadState {
    SDL_RWops* rw;
    int maxSide;
    Picture& picture;
    SDL_Surface* surface = nullptr;
};

// Every libpng call of a read, in a function that holds nothing to destroy: a fault jumps out of libpng to
// the setjmp here, and the caller frees what was made.
bool Decode(png_structp png, png_infop info, ReadState& s) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, s.rw, ReadBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    s.picture.width = int(width);
    s.picture.height = int(height);
    if (width > png_uint_32(s.maxSide) || height > png_uint_32(s.maxSide)) {
        s.picture.fault = Fault::TooLarge;
        return false;
    }
    png_set_strip_16(png);
    png_set_expand(png);  // a palette to colour, grey under 8 bits to 8, a transparent colour to alpha
    png_set_gray_to_rgb(png);
    png_set_bgr(png);                             // B, G, R, A in memory: ARGB8888
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // opaque where the file has no alpha
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, int(width), int(height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s.surface) {
        s.picture.fault = Fault::NoMemory;
        return false;
    }
    // Each pass of an interlaced picture fills in its own pixels of the rows read before.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png,
                         static_cast<png_bytep>(s.surface->pixels) + size_t(y) * size_t(s.surface->pitch),
                         nullptr);
    png_read_end(png, nullptr);
    return true;
}

bool Encode(png_structp png, png_infop info, SDL_Surface* surface, std::string& out, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, AppendBytes, Flush);
    png_set_IHDR(png, info, png_uint_32(surface->w), png_uint_32(surface->h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface->h; ++y) {
        const auto* from = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
        if (SDL_ConvertPixels(surface->w, 1, surface->format->format, from, surface->pitch,
                              SDL_PIXELFORMAT_RGBA32, row, surface->w * 4) != 0)
            png_error(png, "unconvertible pixels");
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

Picture Read(SDL_RWops* rw, int maxSide) {
    Picture picture;
    picture.fault = Fault::Broken;
    if (!rw) return picture;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        picture.fault = Fault::NoMemory;
        return picture;
    }
    ReadState state{rw, maxSide, picture};
    const bool read = Decode(png, info, state);
    png_destroy_read_struct(&png, &info, nullptr);
    if (read) {
        picture.surface.reset(state.surface);
        picture.fault = Fault::None;
    } else {
        SDL_FreeSurface(state.surface);
    }
    return picture;
}

bool Write(SDL_Surface* surface, std::string& out, std::string& why) {
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        why = "no picture";
        return false;
    }
    std::vector<png_byte> row;
    try {
        row.resize(size_t(surface->w) * 4);
    } catch (const std::bad_alloc&) {
        why = "out of memory";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
        written = Encode(png, info, surface, out, row.data());
        if (locked) SDL_UnlockSurface(surface);
    }
    png_destroy_write_struct(&png, &info);
    if (!written) why = "the picture can't be encoded";
    return written;
}

}  // namespace platform::Png
