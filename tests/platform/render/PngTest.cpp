// PNGs read into the pixels the renderers draw (ARGB8888), screenshots written back, broken files refused.
#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Png.h"
#include "platform/resources/Resources.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace platform;

namespace {

// The braced list builds the string from exactly four chars, so zero bytes are kept: 13 gives 00
// 00 00 0D. Each char() cast keeps only the low eight bits of the shifted value.
std::string Be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The length counts the data alone, while the checksum covers type and data. A chunk is therefore
// always 12 bytes longer than its data, and an empty IEND is exactly 12. Data holding a zero byte
// must come in as a std::string with an explicit length, since a bare literal would end at the
// zero.
std::string Chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return Be32(uint32_t(data.size())) + body + Be32(uint32_t(crc));
}

// compressBound gives the worst-case size, so the buffer can't be too small for the input.
// compress takes size as the room available and leaves in it the bytes used, and the resize cuts
// the unused tail, which would otherwise end up inside the IDAT chunk.
std::string Deflate(const std::string& raw) {
    std::string out(compressBound(uLong(raw.size())), '\0');
    uLongf size = uLongf(out.size());
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             uLong(raw.size()));
    out.resize(size);
    return out;
}

// A PNG of samples (each row's samples in order, of `depth` bits each), interlaced (Adam7) if asked, with
// extra chunks (PLTE, tRNS) before its pixel data.
struct PngSpec {
    int w, h, depth, colorType;
    bool interlaced;
    // One entry per picture row, each with w * channels samples. A sample must fit in depth bits,
    // or it spills into its neighbours when they are packed.
    std::vector<std::vector<int>> rows;
    std::string chunks;
};

std::string Bytes(const PngSpec& s) {
    // Colour types 2, 4 and 6 are RGB, grey with alpha, and RGBA; grey (0) and palette indices (3)
    // fall through to one sample per pixel.
    const int channels = s.colorType == 2 ? 3 : s.colorType == 4 ? 2 : s.colorType == 6 ? 4 : 1;
    struct Pass {
        int x0, y0, dx, dy;
    };
    // Each pass takes every dx-th column from x0 and every dy-th row from y0. The 3x3 test picture
    // comes out as 10, then 30, then 70 90, then 20 and 80, then 40 50 60; the second and third
    // passes start at 4 and hold nothing. A plain picture is one pass over every pixel.
    const std::vector<Pass> passes =
        s.interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                     : std::vector<Pass>{{0, 0, 1, 1}};
    std::string raw;
    for (const Pass& p : passes) {
        // A pass without columns has no rows in a PNG, not even their filter bytes, so it is
        // skipped whole. In a 3x3 picture the second pass (x0 = 4) would otherwise add a stray
        // byte and shift all that follows. A pass without rows needs no such check, as the loop
        // below doesn't run.
        if (p.x0 >= s.w) continue;
        for (int y = p.y0; y < s.h; y += p.dy) {
            raw += '\0';  // no filter
            uint32_t bits = 0;
            int filled = 0;
            for (int x = p.x0; x < s.w; x += p.dx)
                for (int c = 0; c < channels; ++c) {
                    const int v = s.rows[size_t(y)][size_t(x * channels + c)];
                    // PNG stores 16-bit samples high byte first, and they bypass the bit packing
                    // below.
                    if (s.depth == 16) {
                        raw += char(v >> 8);
                        raw += char(v);
                        continue;
                    }
                    // Samples fill a byte from its high end: the 2-bit samples 0, 1, 2, 3 become
                    // 00011011, or 0x1B. Depths of 1, 2, 4 and 8 divide 8, so filled lands on 8
                    // exactly and no sample straddles two bytes.
                    bits = (bits << s.depth) | uint32_t(v);
                    filled += s.depth;
                    if (filled == 8) {
                        raw += char(bits);
                        bits = 0;
                        filled = 0;
                    }
                }
            // Every row starts on a new byte, so a part-filled last byte is moved up to its high
            // end. Three 4-bit samples 0, 1, 0 give 0x01 and then 0x00, with the low half of the
            // second as padding.
            if (filled) raw += char(bits << (8 - filled));
        }
    }
    // IHDR is 13 bytes: width, height, depth, colour type, then the compression and filter methods
    // (0 is the only one PNG defines for each) and the interlace flag.
    const std::string header = Be32(uint32_t(s.w)) + Be32(uint32_t(s.h)) + char(s.depth) + char(s.colorType) +
                               '\0' + '\0' + char(s.interlaced ? 1 : 0);
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + s.chunks + Chunk("IDAT", Deflate(raw)) +
           Chunk("IEND", "");
}

// The stream reads straight from bytes without copying, so bytes must outlive the call to Read.
// Read leaves the stream open and it is closed here.
Png::Picture ReadBytes(const std::string& bytes, int maxSide = 16384) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Png::Picture picture = Png::Read(rw, maxSide);
    SDL_RWclose(rw);
    return picture;
}

// Copies the picture row by row without the padding SDL may put at a row's end. It takes each
// pixel as a 32-bit word, so callers check or choose a 32-bit format first.
std::vector<uint32_t> Pixels(const SDL_Surface& s) {
    std::vector<uint32_t> px;
    for (int y = 0; y < s.h; ++y) {
        // The pitch counts bytes, so the offset is added to a byte pointer before the cast to
        // pixels.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch);
        px.insert(px.end(), row, row + s.w);
    }
    return px;
}

struct DecodeCase {
    const char* name;
    PngSpec png;
    std::vector<uint32_t> argb;  // row by row
};

// Each kind of PNG comes out as 8-bit ARGB: colour in the right channels, opaque where the file has no
// alpha, 16-bit channels by their high byte, grey scaled up to 8 bits, palettes looked up with their
// transparency, and an interlaced picture put back together.
TEST(PngRead, EveryKindOfPngComesOutAsArgb) {
    // Entry 0 is 010203 and entry 1 is 040506. A tRNS chunk lists alphas from entry 0 on, and
    // entries past its end stay opaque: one byte 0x80 makes only entry 0 translucent.
    const std::string twoColours = Chunk("PLTE", std::string("\x01\x02\x03\x04\x05\x06", 6));
    // Expected words are alpha, red, green, blue: the RGBA samples 10, 20, 30, 40 give 0x280A141E.
    // Two-bit grey is multiplied by 85, so 1 becomes 0x55. For RGB, tRNS names one colour as three
    // 16-bit samples: the pixel 7, 8, 9 matches and gets alpha 0 but keeps its colour, while 7, 8,
    // 10 stays opaque.
    const DecodeCase cases[] = {
        {"rgb", {2, 1, 8, 2, false, {{255, 0, 0, 0, 0, 255}}, ""}, {0xFFFF0000, 0xFF0000FF}},
        {"rgba", {1, 1, 8, 6, false, {{10, 20, 30, 40}}, ""}, {0x280A141E}},
        {"rgb_16_bit", {1, 1, 16, 2, false, {{0x1234, 0xABCD, 0xFF00}}, ""}, {0xFF12ABFF}},
        {"rgba_16_bit", {1, 1, 16, 6, false, {{0x0100, 0x0200, 0x0300, 0x8000}}, ""}, {0x80010203}},
        {"grey_2_bit",
         {4, 1, 2, 0, false, {{0, 1, 2, 3}}, ""},
         {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
        {"grey_alpha", {1, 1, 8, 4, false, {{200, 100}}, ""}, {0x64C8C8C8}},
        {"palette", {3, 1, 8, 3, false, {{1, 0, 1}}, twoColours}, {0xFF040506, 0xFF010203, 0xFF040506}},
        {"palette_4_bit_translucent_entry",
         {3, 1, 4, 3, false, {{0, 1, 0}}, twoColours + Chunk("tRNS", "\x80")},
         {0x80010203, 0xFF040506, 0x80010203}},
        {"palette_one_transparent_entry",
         {2, 1, 8, 3, false, {{0, 1}}, twoColours + Chunk("tRNS", std::string("\xFF\x00", 2))},
         {0xFF010203, 0x00040506}},
        {"rgb_transparent_colour",
         {2, 1, 8, 2, false, {{7, 8, 9, 7, 8, 10}}, Chunk("tRNS", std::string("\0\7\0\x8\0\x9", 6))},
         {0x00070809, 0xFF07080A}},
        {"interlaced",
         {3, 3, 8, 0, true, {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}, ""},
         {0xFF0A0A0A, 0xFF141414, 0xFF1E1E1E, 0xFF282828, 0xFF323232, 0xFF3C3C3C, 0xFF464646, 0xFF505050,
          0xFF5A5A5A}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Png::Picture picture = ReadBytes(Bytes(c.png));
        ASSERT_NE(picture.surface, nullptr);
        EXPECT_EQ(picture.surface->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(picture.surface->w, c.png.w);
        EXPECT_EQ(picture.surface->h, c.png.h);
        EXPECT_EQ(Pixels(*picture.surface), c.argb);
    }
}

// A screenshot is written with its alpha and reads back pixel for pixel, whatever format it was drawn in.
TEST(PngWrite, APictureReadsBackAsItWasWritten) {
    for (uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SurfaceHandle shot(SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, format));
        ASSERT_NE(shot, nullptr);
        const bool opaque = format == SDL_PIXELFORMAT_RGB888;
        std::vector<uint32_t> argb;
        for (int y = 0; y < shot->h; ++y)
            for (int x = 0; x < shot->w; ++x) {
                // No value wraps at 5x3: the last pixel has a = 162, r = 200, g = 140, b = 73, so
                // 0xA2C88C49. The first has alpha 0 and blue 1, which shows that the colour of a
                // fully transparent pixel survives too.
                const uint8_t a = opaque ? 255 : uint8_t(40 * x + y), r = uint8_t(50 * x),
                              g = uint8_t(70 * y), b = uint8_t(x * y * 9 + 1);
                // MapRGBA packs the colour in the surface's own order, while argb stays the same
                // for each format; that is how a channel swapped by the writer shows up. RGB888
                // has no alpha, hence the 255 expected for it.
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch)[x] =
                    SDL_MapRGBA(shot->format, r, g, b, a);
                argb.push_back(uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b);
            }
        std::string bytes, why;
        ASSERT_TRUE(Png::Write(shot.get(), bytes, why)) << why;
        Png::Picture back = ReadBytes(bytes);
        ASSERT_NE(back.surface, nullptr);
        EXPECT_EQ(back.surface->w, 5);
        EXPECT_EQ(back.surface->h, 3);
        EXPECT_EQ(Pixels(*back.surface), argb);
    }
}

struct BrokenPicture {
    const char* name;
    std::function<void(const TempFolder&, const std::string& good)> plant;
    const char* error;  // the one line logged; nullptr: none
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const BrokenPicture& c, std::ostream* os) {
    *os << c.name;
}

// The offsets in a one-chunk picture: the signature, IHDR (8 + 13 + 4), then IDAT.
constexpr size_t kIdat = 8 + 25;

// Flips a single bit in its own copy, leaving the caller's picture whole and every length as it
// was.
std::string Flipped(std::string bytes, size_t at) {
    bytes[at] = char(bytes[at] ^ 0x10);
    return bytes;
}

class BrokenPictureTest : public EngineFixture, public ::testing::WithParamInterface<BrokenPicture> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Resources::SetRoot(assets.path);
    }
    TempFolder assets;
};

// A picture that is not a whole PNG is refused with one line; the renderer draws on, and a good picture
// still loads after it.
TEST_P(BrokenPictureTest, IsRefusedWithOneLine) {
    const std::string good = Bytes({2, 2, 8, 2, false, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}, ""});
    GetParam().plant(assets, good);
    assets.Write("Pictures/good.png", good);
    OffscreenRenderer renderer(8, 8);
    // The key has no extension; the cases plant the file as Pictures/x.png.
    EXPECT_EQ(renderer.LoadTexture("Pictures/x"), nullptr);
    if (GetParam().error) {
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
        EXPECT_EQ(errors[0], GetParam().error);
    } else {
        EXPECT_TRUE(errors.empty()) << errors[0];
    }
    // Loaded through the same renderer, so a refused picture must not leave it in a state that
    // spoils the next load.
    auto texture = renderer.LoadTexture("Pictures/good");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 2);
}

constexpr const char* kBroken = "picture Pictures/x is not a whole PNG";

INSTANTIATE_TEST_SUITE_P(
    Png, BrokenPictureTest,
    ::testing::Values(
        BrokenPicture{"missing", [](const TempFolder&, const std::string&) {}, nullptr},
        BrokenPicture{"empty", [](const TempFolder& a, const std::string&) { a.Write("Pictures/x.png", ""); },
                      kBroken},
        BrokenPicture{"text",
                      [](const TempFolder& a, const std::string&) { a.Write("Pictures/x.png", "a picture"); },
                      kBroken},
        BrokenPicture{"signature_only",
                      [](const TempFolder& a, const std::string& good) {
                          a.Write("Pictures/x.png", good.substr(0, 8));
                      },
                      kBroken},
        BrokenPicture{"cut_in_the_header",
                      [](const TempFolder& a, const std::string& good) {
                          // Twenty bytes end just after the width: signature 8, chunk length 4,
                          // type 4, width 4.
                          a.Write("Pictures/x.png", good.substr(0, 20));
                      },
                      kBroken},
        BrokenPicture{"cut_in_the_pixels",
                      [](const TempFolder& a, const std::string& good) {
                          // Keeps the IDAT length and type and the first four bytes of its data.
                          a.Write("Pictures/x.png", good.substr(0, kIdat + 12));
                      },
                      kBroken},
        BrokenPicture{"cut_before_the_end_chunk",
                      [](const TempFolder& a, const std::string& good) {
                          // Drops just the 12 bytes of IEND: all the pixels are there, yet the
                          // picture still counts as cut.
                          a.Write("Pictures/x.png", good.substr(0, good.size() - 12));
                      },
                      kBroken},
        BrokenPicture{"header_checksum_wrong",
                      [](const TempFolder& a, const std::string& good) {
                          // The last byte of IHDR's checksum; the header fields themselves stay
                          // right.
                          a.Write("Pictures/x.png", Flipped(good, kIdat - 1));
                      },
                      kBroken},
        BrokenPicture{"pixel_checksum_wrong",
                      [](const TempFolder& a, const std::string& good) {
                          // The data starts 8 bytes into the chunk, so this changes its third byte
                          // and the stored checksum no longer matches.
                          a.Write("Pictures/x.png", Flipped(good, kIdat + 10));
                      },
                      kBroken},
        BrokenPicture{"compressed_data_wrong",
                      [](const TempFolder& a, const std::string& good) {
                          const std::string head = good.substr(0, kIdat);
                          // Chunk gives this data a right checksum, so only the decompression can
                          // refuse it: 78 9C is a proper zlib header, but the FF after it asks for
                          // a block type deflate reserves.
                          a.Write("Pictures/x.png",
                                  head + Chunk("IDAT", "\x78\x9c\xff\xff\xff\xff") + Chunk("IEND", ""));
                      },
                      kBroken},
        BrokenPicture{"too_few_rows",
                      [](const TempFolder& a, const std::string& good) {
                          // Seven bytes are one filter byte and one row of two RGB pixels, where
                          // the header promises two rows (14 bytes). Checksums and compression are
                          // right, so only the row count gives it away.
                          a.Write("Pictures/x.png",
                                  good.substr(0, kIdat) +
                                      Chunk("IDAT", Deflate(std::string("\0\1\2\3\4\5\6", 7))) +
                                      Chunk("IEND", ""));
                      },
                      kBroken},
        BrokenPicture{
            "wider_than_the_largest_picture",
            [](const TempFolder& a, const std::string&) {
                // A whole, well-formed PNG, so nothing but its width can have it refused.
                a.Write("Pictures/x.png", Bytes({17000, 1, 8, 0, false, {std::vector<int>(17000, 0)}, ""}));
            },
            "picture Pictures/x is 17000x1 pixels: the largest picture is 16384x16384"},
        BrokenPicture{"a_folder",
                      [](const TempFolder& a, const std::string&) {
                          std::filesystem::create_directories(a.path / "Pictures/x.png");
                      },
                      "Pictures/x.png can't be read (not a regular file)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
