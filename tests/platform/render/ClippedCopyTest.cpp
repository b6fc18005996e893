#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/OffscreenRenderer.h"

using namespace platform;

namespace {

// A 4 x 3 picture of different pixels drawn at whole multiples, once whole and once under clips that cut
// through source pixels: inside each clip every pixel is the one the whole copy has there, and nothing
// is drawn outside it.
class ClippedCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(0);
        renderer = std::make_unique<OffscreenRenderer>(64, 48);
        std::vector<uint32_t> rgba(12);
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = 0xff000000u | uint32_t(20 * i + 10) << 8 | uint32_t(i);
        texture = renderer->CreateTexture(4, 3, rgba.data());
    }
    std::vector<uint32_t> Draw(const Rect* clip, const Rect& dst) {
        renderer->Begin({0, 0, 0, 255});
        if (clip) renderer->PushClip(*clip);
        renderer->DrawTexture(*texture, {0, 0, 4, 3}, dst, {255, 255, 255, 255});
        if (clip) renderer->PopClip();
        renderer->End();
        std::vector<uint32_t> pixels;
        renderer->ReadPicture(pixels);
        return pixels;
    }
    std::unique_ptr<OffscreenRenderer> renderer;
    std::shared_ptr<Texture> texture;
};

TEST_F(ClippedCopyTest, AClipThroughSourcePixelsShowsWhatTheWholeCopyShows) {
    struct Case {
        Rect dst, clip;
    };
    for (Case c : {Case{{5, 4, 8, 6}, {8, 5, 20, 20}},      // twice: cut through the first column and row
                   Case{{5, 4, 12, 9}, {0, 0, 10, 10}},     // three times: cut on the right and below
                   Case{{5, 4, 12, 9}, {7, 6, 7, 5}},       // cut on every side
                   Case{{5, 4, 12, 9}, {6, 5, 1, 1}},       // one pixel inside one source pixel
                   Case{{5, 4, 8, 3}, {6, 0, 5, 48}}}) {    // twice across, once down
        SCOPED_TRACE(std::to_string(int(c.dst.w)) + "x" + std::to_string(int(c.dst.h)) + " clip at " +
                     std::to_string(int(c.clip.x)) + "," + std::to_string(int(c.clip.y)));
        std::vector<uint32_t> whole = Draw(nullptr, c.dst);
        std::vector<uint32_t> cut = Draw(&c.clip, c.dst);
        ASSERT_EQ(whole.size(), cut.size());
        int wrong = 0, outside = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                uint32_t want = whole[size_t(y * 64 + x)], got = cut[size_t(y * 64 + x)];
                bool in = x >= c.clip.x && x < c.clip.Right() && y >= c.clip.y && y < c.clip.Bottom();
                if (in && got != want) ++wrong;
                if (!in && got != cut[0]) ++outside;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(outside, 0);
    }
}

// A sprite drawn at many large sizes (a backdrop while its window is dragged bigger) keeps copies within
// their budget, the newest kept; one too large for it is still drawn, scaled as it is drawn.
TEST_F(ClippedCopyTest, ScaledCopiesStayWithinTheirBudget) {
    for (int i = 0; i < 20; ++i) {
        const float size = float(1000 + 10 * i);  // 4 MB or more each
        Draw(nullptr, {0, 0, size, size});
        EXPECT_LE(renderer->ScaledBytes(), size_t(48) << 20) << "after " << i + 1 << " sizes";
    }
    EXPECT_GT(renderer->ScaledCount(), 1u);
    // 64 MB at its size: source pixels meet at x = 32 and y = 24 on the screen.
    const Rect huge{-968, -1309, 4000, 4000}, clip{20, 10, 30, 30};
    std::vector<uint32_t> whole = Draw(nullptr, huge);
    EXPECT_LE(renderer->ScaledBytes(), size_t(48) << 20);
    EXPECT_EQ(whole[0], Draw(nullptr, {0, 0, 1000, 1000})[0]) << "the first source pixel at the top left";
    EXPECT_NE(whole[0], whole[40]);
    EXPECT_NE(whole[0], whole[40 * 64]);
    std::vector<uint32_t> cut = Draw(&clip, huge);
    int wrong = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 20; x < 50; ++x) wrong += cut[size_t(y * 64 + x)] != whole[size_t(y * 64 + x)];
    EXPECT_EQ(wrong, 0);
}

}  // namespace
