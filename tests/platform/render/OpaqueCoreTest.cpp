#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/OffscreenRenderer.h"

using namespace platform;

namespace {

// A sprite drawn over a screen of many colours, at its size and scaled, gives the pixels of SDL's blended
// copy of it, whatever part of it is opaque: the software renderer copies an opaque middle as it is and
// blends only around it.
struct SpriteCase {
    const char* name;
    std::function<uint8_t(int x, int y)> alpha;  // of a 12 x 10 sprite
};

class OpaqueCoreTest : public ::testing::TestWithParam<SpriteCase> {
protected:
    static constexpr int kW = 64, kH = 48, kSw = 12, kSh = 10;
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(0);
        renderer = std::make_unique<OffscreenRenderer>(kW, kH);
        for (int y = 0; y < kSh; ++y)
            for (int x = 0; x < kSw; ++x) {
                const uint8_t bytes[4] = {uint8_t(20 * x), uint8_t(25 * y), uint8_t(7 * x * y), GetParam().alpha(x, y)};
                uint32_t px;
                std::memcpy(&px, bytes, 4);
                rgba.push_back(px);
            }
        texture = renderer->CreateTexture(kSw, kSh, rgba.data());
        for (int i = 0; i < kW * kH; ++i) screen.push_back(0xff000000u | uint32_t(i * 2654435761u >> 8));
    }
    // The screen with the sprite drawn by the renderer at `dst`.
    std::vector<uint32_t> Drawn(const SDL_Rect& dst, Color tint = {255, 255, 255, 255}) {
        renderer->WritePicture(screen);
        renderer->Begin({0, 0, 0, 0});
        renderer->DrawTexture(*texture, {0, 0, kSw, kSh}, {float(dst.x), float(dst.y), float(dst.w), float(dst.h)},
                              tint);
        renderer->End();
        std::vector<uint32_t> out;
        renderer->ReadPicture(out);
        return out;
    }
    // The same through SDL alone: the sprite scaled to its size as it is, then blended whole.
    std::vector<uint32_t> Blended(const SDL_Rect& dst, Color tint = {255, 255, 255, 255}) {
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kSw, kSh, 32, kSw * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* sprite = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(sprite, nullptr, sized, nullptr);
        SDL_SetSurfaceBlendMode(sized, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(sized, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(sized, tint.a);
        std::vector<uint32_t> out = screen;
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect d = dst;
        SDL_BlitSurface(sized, nullptr, target, &d);
        for (SDL_Surface* s : {view, sprite, sized, target}) SDL_FreeSurface(s);
        return out;
    }
    std::vector<uint32_t> rgba, screen;
    std::unique_ptr<OffscreenRenderer> renderer;
    std::shared_ptr<Texture> texture;
};

TEST_P(OpaqueCoreTest, DrawsThePixelsOfABlendedCopy) {
    for (SDL_Rect dst : {SDL_Rect{5, 4, kSw, kSh}, SDL_Rect{9, 7, 3 * kSw, 3 * kSh}, SDL_Rect{-4, -3, 2 * kSw, 2 * kSh}}) {
        SCOPED_TRACE(std::to_string(dst.w) + "x" + std::to_string(dst.h));
        const std::vector<uint32_t> want = Blended(dst), got = Drawn(dst);
        int wrong = 0;
        for (size_t i = 0; i < want.size(); ++i) wrong += want[i] != got[i];
        EXPECT_EQ(wrong, 0);
    }
}

// Tinted, it gives the pixels of SDL's blend of the tinted copy; drawn again (the tinted middle kept from
// the first time) and in another tint, too.
TEST_P(OpaqueCoreTest, TintedDrawsThePixelsOfATintedBlend) {
    for (SDL_Rect dst : {SDL_Rect{5, 4, kSw, kSh}, SDL_Rect{9, 7, 3 * kSw, 3 * kSh}})
        for (Color tint : {Color{255, 235, 4, 255}, Color{255, 235, 4, 255}, Color{90, 200, 255, 255},
                           Color{255, 235, 4, 160}}) {
            SCOPED_TRACE(std::to_string(dst.w) + "x" + std::to_string(dst.h) + " tint " + std::to_string(tint.b) +
                         "/" + std::to_string(tint.a));
            const std::vector<uint32_t> want = Blended(dst, tint), got = Drawn(dst, tint);
            int wrong = 0;
            for (size_t i = 0; i < want.size(); ++i) wrong += want[i] != got[i];
            EXPECT_EQ(wrong, 0);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, OpaqueCoreTest,
    ::testing::Values(
        SpriteCase{"Opaque", [](int, int) { return uint8_t(255); }},
        // A card: see-through corners, a half-transparent edge on the left.
        SpriteCase{"RoundedCorners",
                   [](int x, int y) {
                       const bool corner = (x < 2 || x > 9) && (y < 2 || y > 7);
                       return uint8_t(corner ? 0 : x == 0 ? 128 : 255);
                   }},
        // See-through pixels inside the opaque part: above, below and in the middle row.
        SpriteCase{"HoleAboveTheMiddle", [](int x, int y) { return uint8_t(x == 6 && y == 2 ? 0 : 255); }},
        SpriteCase{"HoleInTheMiddleRow", [](int x, int y) { return uint8_t(x == 6 && y == 5 ? 40 : 255); }},
        SpriteCase{"NarrowerRowsBelow", [](int x, int y) { return uint8_t(y > 6 && x > 8 ? 0 : 255); }},
        // Text: mostly see-through.
        SpriteCase{"MostlySeeThrough", [](int x, int y) { return uint8_t((x + y) % 4 == 0 ? 255 : 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
