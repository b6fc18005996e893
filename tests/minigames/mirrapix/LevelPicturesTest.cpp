// The shipped levels are honest: each level's two pictures differ, and only inside its hit area.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/mirrapix/LevelManager.h"
#include "minigames/mirrapix/MirrapixGameConst.h"
#include "platform/render/Png.h"
#include "platform/resources/Resources.h"

namespace {
using MiniGame::Mirrapix::GameConst;
using MiniGame::Mirrapix::LevelManager;

// An empty `px` marks a picture that couldn't be loaded; the test checks for it before using the
// sizes.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // RGBA, row by row
};

// A picture of an atlas: the atlas's PNG cut to the sprite's rectangle.
Picture LoadSprite(const std::string& reference) {
    Picture out;
    // Splits at the last slash: "A/B/c" means the sprite "c" in the atlas "SpriteAtlas/A/B".
    size_t slash = reference.rfind('/');
    std::string atlas = "SpriteAtlas/" + reference.substr(0, slash);
    auto meta = platform::Resources::LoadJson(atlas);
    if (!meta) return out;
    auto rect = (*meta)["rects"][reference.substr(slash + 1)];
    // A rectangle is x, y, width and height. Anything else under that name ends in an empty
    // picture.
    if (!rect.is_array() || rect.size() != 4) return out;
    std::string why;
    SDL_RWops* rw = platform::Resources::Open(atlas + ".png", why);
    if (!rw) return out;
    platform::SurfaceHandle loaded = platform::Png::Read(rw, 1 << 14).surface;
    // Closed before the result is checked, so a failed read releases the stream too.
    SDL_RWclose(rw);
    if (!loaded) return out;
    // RGBA32 gives the same byte order on every platform and for every PNG format, so two pixels
    // can be compared as whole 32-bit values.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    int x0 = rect[0], y0 = rect[1];
    out.w = rect[2];
    out.h = rect[3];
    // Returns a fresh picture and not `out`, whose size is already filled in.
    if (x0 < 0 || y0 < 0 || x0 + out.w > rgba->w || y0 + out.h > rgba->h) return {};
    for (int y = 0; y < out.h; ++y) {
        // `pitch` counts bytes and can be larger than the width times 4, so the row is found on a
        // byte pointer before the cast to pixels.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                      (y0 + y) * rgba->pitch);
        out.px.insert(out.px.end(), row + x0, row + x0 + out.w);
    }
    return out;
}

struct LevelData {
    std::vector<std::string> sprites;     // the images in hierarchy order
    std::vector<std::vector<int>> sizes;  // their rectangles' sizes
    int hitAreas = 0;
    std::vector<int> box;      // the hit area in the second picture: x, y, w, h
    bool boxOnSecond = false;  // the hit area lies in the second picture
};

// Visits the node's components first and then its children, depth first. `pictureIndex` is the
// index of the nearest Image on the way down, or -1 if there is none. It is passed by value, so
// children inherit it and siblings don't.
void Walk(const nlohmann::json& node, LevelData& out, int pictureIndex) {
    for (const auto& c : node.value("components", nlohmann::json::array())) {
        std::string type = c.value("type", "");
        if (type == "Image") {
            out.sprites.push_back(c.value("sprite", ""));
            out.sizes.push_back(node["rect"]["size"].get<std::vector<int>>());
            pictureIndex = int(out.sprites.size()) - 1;
        }
        if (type == "BoxCollider2D") {
            // With several colliders the last one overwrites the box, so the test insists on a
            // count of exactly 1.
            ++out.hitAreas;
            // The check below compares the box with pixel rows counted from the top, which fits
            // only a position measured from the top left.
            EXPECT_EQ(node["rect"].value("preset", ""), "top-left");
            out.box = node["rect"]["pos"].get<std::vector<int>>();
            auto size = node["rect"]["size"].get<std::vector<int>>();
            out.box.insert(out.box.end(), size.begin(), size.end());
            out.boxOnSecond = pictureIndex == 1;
        }
    }
    for (const auto& kid : node.value("children", nlohmann::json::array())) Walk(kid, out, pictureIndex);
}

class LevelPicturesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Resources::SetRoot(SITTER_BUILD_ASSETS); }
};

TEST_F(LevelPicturesTest, EachLevelDiffersOnlyInsideItsHitAreaAndTheyGetSubtler) {
    // -1 means there is no earlier level to compare with.
    long previousChanged = -1;
    for (int level = 1; level <= GameConst::MaxLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto tmpl = platform::Resources::LoadJson(LevelManager::LevelPath(level));
        ASSERT_TRUE(tmpl);
        LevelData data;
        Walk(*tmpl, data, -1);
        // Asserted and not merely expected, because the fixed indexes 0 and 1 below rely on it.
        ASSERT_EQ(data.sprites.size(), 2u);
        ASSERT_EQ(data.hitAreas, 1);
        ASSERT_TRUE(data.boxOnSecond);
        Picture a = LoadSprite(data.sprites[0]), b = LoadSprite(data.sprites[1]);
        ASSERT_FALSE(a.px.empty());
        ASSERT_FALSE(b.px.empty());
        EXPECT_GE(a.w, 320);
        EXPECT_GE(a.h, 240);
        // Both pictures are read with the same index, so their sizes must match before the pixel
        // loop.
        ASSERT_EQ(a.w, b.w);
        ASSERT_EQ(a.h, b.h);
        // Shown one picture pixel to a layout unit, so the hit area's units are picture pixels.
        EXPECT_EQ(data.sizes[0], (std::vector<int>{a.w, a.h}));
        EXPECT_EQ(data.sizes[1], (std::vector<int>{b.w, b.h}));
        int bx = data.box[0], by = data.box[1], bw = data.box[2], bh = data.box[3];
        ASSERT_TRUE(bx >= 0 && by >= 0 && bw > 0 && bh > 0 && bx + bw <= a.w && by + bh <= a.h);
        long changed = 0, outside = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) {
                if (a.px[size_t(y * a.w + x)] == b.px[size_t(y * a.w + x)]) continue;
                ++changed;
                // The right and bottom edges are exclusive: a box at 10 with width 20 covers 10 to
                // 29.
                bool inside = x >= bx && x < bx + bw && y >= by && y < by + bh;
                // `&&` evaluates the increment for each pixel outside the box, so all of them are
                // counted but no more than three are printed.
                if (!inside && ++outside <= 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " differs";
                }
            }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(changed, 0);
        // A hit area a finger can find: not a sliver, and not half the picture.
        EXPECT_GE(std::min(bw, bh), 20);
        // At most a twentieth of the picture: 3840 pixels for one of 320 by 240, such as a box of
        // 60 by 64.
        EXPECT_LE(bw * bh, a.w * a.h / 20);
        if (previousChanged >= 0) {
            // Strictly fewer changed pixels than the level before; an equal number fails as well.
            EXPECT_LT(changed, previousChanged);
        }
        previousChanged = changed;
        EXPECT_TRUE(platform::Resources::LoadText("MiniGameMirrapix/Prompt/" + std::to_string(level)));
    }
}

}  // namespace
