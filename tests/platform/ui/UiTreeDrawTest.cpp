#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/UiTree.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::Color;
using platform::Rect;

// Records every fill with the clip it was drawn under.
class RecordingRenderer final : public platform::Renderer {
public:
    struct Fill {
        Rect rect, clip;
        Color color;
    };
    std::vector<Fill> fills;
    std::vector<Rect> clips;

    platform::Vec2 OutputSize() const override { return {400, 300}; }
    void Begin(Color) override {}
    void End() override {}
    void FillRect(const Rect& r, Color c) override {
        fills.push_back({r, clips.empty() ? Rect{0, 0, 400, 300} : clips.back(), c});
    }
    void FillTriangles(const platform::Vertex*, int) override {}
    std::shared_ptr<platform::Texture> LoadTexture(std::string_view) override { return nullptr; }
    std::shared_ptr<platform::Texture> CreateTexture(int, int, const uint32_t*) override { return nullptr; }
    void DrawTexture(const platform::Texture&, const Rect&, const Rect&, Color) override {}
    platform::Vec2 MeasureText(std::string_view, const platform::TextStyle&, float) override { return {}; }
    void DrawText(std::string_view, const Rect&, const platform::TextStyle&) override {}
    void PushClip(const Rect& r) override { clips.push_back(clips.empty() ? r : clips.back().Intersect(r)); }
    void PopClip() override { clips.pop_back(); }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    void ReleaseUnused() override {}

    // Fills of this colour, clipped as drawn.
    std::vector<Rect> Drawn(Color c) const {
        std::vector<Rect> out;
        for (auto& f : fills)
            if (f.color == c) out.push_back(f.rect.Intersect(f.clip));
        return out;
    }
};

constexpr Color kBack{255, 0, 0, 255};
constexpr Color kInner{0, 255, 0, 255};

// A red 100 x 100 window with a green 20 x 20 panel at (10, 10) inside, under a front window.
struct OcclusionCase {
    const char* name;
    const char* front;  // the front window's rect and components
    bool backDrawn, innerDrawn;
    float backVisibleWidth;  // of the red fill, after clipping (less the 20 x 20 of the green panel over it)
};

class UiTreeOcclusion : public EngineFixture, public ::testing::WithParamInterface<OcclusionCase> {};

TEST_P(UiTreeOcclusion, DrawsOnlyWhatTheFrontLeavesVisible) {
    const OcclusionCase& c = GetParam();
    std::string json =
        std::string(R"({"components": [{"type": "Canvas", "scaleWithScreen": false}], "children": [
        {"name": "back", "rect": {"preset": "top-left", "size": [100, 100]}, "components": [{"type": "Image", "color": "#ff0000"}],
         "children": [{"name": "inner", "rect": {"preset": "top-left", "pos": [10, 10], "size": [20, 20]},
                       "components": [{"type": "Image", "color": "#00ff00"}]}]},
        {"name": "front", )") +
        c.front + "}]}";
    ASSERT_NE(Instantiate("Desk", json), nullptr) << (errors.empty() ? "" : errors.front());
    RecordingRenderer r;
    engine->Layout();
    platform::UiTree::Draw(Root(), r);
    auto back = r.Drawn(kBack);
    float width = 0;
    for (auto& b : back) width += b.w * b.h / 100;
    EXPECT_EQ(!back.empty(), c.backDrawn);
    EXPECT_EQ(!r.Drawn(kInner).empty(), c.innerDrawn);
    EXPECT_NEAR(width, c.backVisibleWidth, 1.01f);
    EXPECT_TRUE(r.clips.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiTreeOcclusion,
    ::testing::Values(OcclusionCase{"FullyCovered", R"("rect": {"preset": "top-left", "size": [200, 200]},
                      "components": [{"type": "Bevel", "style": "window"}])",
                                    false, false, 0},
                      // Covering all but a strip at the left: the red shows in the strip, the green panel (in
                      // the strip too) is drawn.
                      OcclusionCase{"StripLeftVisible",
                                    R"("rect": {"preset": "top-left", "pos": [40, 0], "size": [200, 200]},
                      "components": [{"type": "Bevel"}])",
                                    true, true, 36},
                      OcclusionCase{"StripWithoutThePanel",
                                    R"("rect": {"preset": "top-left", "pos": [5, 0], "size": [200, 200]},
                      "components": [{"type": "Image", "color": "#0000ff"}])",
                                    true, false, 5},
                      // What is not opaque hides nothing.
                      OcclusionCase{"TranslucentFront", R"("rect": {"preset": "top-left", "size": [200, 200]},
                      "components": [{"type": "Image", "color": "#0000ff80"}])",
                                    true, true, 96},
                      OcclusionCase{"FadingFront", R"("rect": {"preset": "top-left", "size": [200, 200]},
                      "components": [{"type": "Bevel"}, {"type": "CanvasGroup", "alpha": 0.5}])",
                                    true, true, 96},
                      OcclusionCase{"HiddenFront",
                                    R"("active": false, "rect": {"preset": "top-left", "size": [200, 200]},
                      "components": [{"type": "Bevel"}])",
                                    true, true, 96},
                      // An opaque backdrop inside a holder that draws nothing itself hides what is under the
                      // holder; inside a fading holder it hides nothing.
                      OcclusionCase{"BackdropInsideAHolder", R"("rect": {"preset": "top-left", "size": [200, 200]},
                      "children": [{"name": "backdrop", "rect": {"preset": "stretch"},
                                    "components": [{"type": "Image", "color": "#0000ff"}]}])",
                                    false, false, 0},
                      OcclusionCase{"BackdropInsideAFadingHolder",
                                    R"("rect": {"preset": "top-left", "size": [200, 200]},
                      "components": [{"type": "CanvasGroup", "alpha": 0.5}],
                      "children": [{"name": "backdrop", "rect": {"preset": "stretch"},
                                    "components": [{"type": "Image", "color": "#0000ff"}]}])",
                                    true, true, 96},
                      OcclusionCase{"EtchedFrameIsHollow",
                                    R"("rect": {"preset": "top-left", "size": [200, 200]},
                      "components": [{"type": "Bevel", "style": "etched"}])",
                                    true, true, 96}),
    [](const auto& info) { return std::string(info.param.name); });

// A red 100 x 100 panel whose own children paint over it: its fill shows only where they leave it.
struct UnderChildrenCase {
    const char* name;
    std::string children;
    float redArea;  // of the red fill, after clipping
};

// Opaque children of `size` (w, h), the i-th at `from` + i * `step`: a cascade of windows.
std::string Staircase(int count, int fromX, int fromY, int stepX, int stepY, int w, int h) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ", ";
        out += "{\"name\": \"step" + std::to_string(i) + "\", \"rect\": {\"preset\": \"top-left\", \"pos\": [" +
               std::to_string(fromX + i * stepX) + ", " + std::to_string(fromY + i * stepY) + "], \"size\": [" +
               std::to_string(w) + ", " + std::to_string(h) + "]}, \"components\": [{\"type\": \"Bevel\"}]}";
    }
    return out;
}

class UiTreeUnderChildren : public EngineFixture, public ::testing::WithParamInterface<UnderChildrenCase> {};

TEST_P(UiTreeUnderChildren, DrawsItsOwnFillOnlyWhereItsChildrenLeaveIt) {
    std::string json =
        std::string(R"({"components": [{"type": "Canvas", "scaleWithScreen": false}], "children": [
        {"name": "panel", "rect": {"preset": "top-left", "size": [100, 100]},
         "components": [{"type": "Image", "color": "#ff0000"}], "children": [)") +
        GetParam().children + "]}]}";
    ASSERT_NE(Instantiate("Desk", json), nullptr) << (errors.empty() ? "" : errors.front());
    RecordingRenderer r;
    engine->Layout();
    platform::UiTree::Draw(Root(), r);
    float area = 0;
    for (auto& b : r.Drawn(kBack)) area += b.w * b.h;
    EXPECT_NEAR(area, GetParam().redArea, 0.01f);
    EXPECT_TRUE(r.clips.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiTreeUnderChildren,
    ::testing::Values(
        UnderChildrenCase{"NoChildPaintsIt", R"({"name": "empty", "rect": {"preset": "stretch"}})", 100 * 100},
        UnderChildrenCase{"CoveredByOne", R"({"name": "face", "rect": {"preset": "stretch", "size": [2, 2]},
                          "components": [{"type": "Image", "color": "#00ff00"}]})",
                          0},
        // The left half covered: the right half shows.
        UnderChildrenCase{"LeftHalfCovered",
                          R"({"name": "half", "rect": {"preset": "top-left", "pos": [-1, -1], "size": [51, 102]},
                          "components": [{"type": "Bevel"}]})",
                          50 * 100},
        UnderChildrenCase{"CoveredByTwoTogether",
                          R"({"name": "top", "rect": {"preset": "top-left", "pos": [-1, -1], "size": [102, 51]},
                          "components": [{"type": "Bevel"}]},
                          {"name": "bottom", "rect": {"preset": "top-left", "pos": [-1, 50], "size": [102, 51]},
                          "components": [{"type": "Image", "color": "#0000ff"}]})",
                          0},
        // A backdrop two levels down, inside a holder that draws nothing.
        UnderChildrenCase{"CoveredFromInsideAHolder", R"({"name": "holder", "rect": {"preset": "stretch"},
                          "children": [{"name": "backdrop", "rect": {"preset": "stretch", "size": [2, 2]},
                          "components": [{"type": "Image", "color": "#0000ff"}]}]})",
                          0},
        // What is not surely opaque hides nothing.
        UnderChildrenCase{"TranslucentChild", R"({"name": "glass", "rect": {"preset": "stretch", "size": [2, 2]},
                          "components": [{"type": "Image", "color": "#00ff0080"}]})",
                          100 * 100},
        UnderChildrenCase{"FadingChild", R"({"name": "fading", "rect": {"preset": "stretch", "size": [2, 2]},
                          "components": [{"type": "Image", "color": "#00ff00"}, {"type": "CanvasGroup", "alpha": 0.5}]})",
                          100 * 100},
        UnderChildrenCase{"HiddenChild", R"({"name": "hidden", "active": false, "rect": {"preset": "stretch", "size": [2, 2]},
                          "components": [{"type": "Image", "color": "#00ff00"}]})",
                          100 * 100},
        // Clipped by a holder to its own rectangle: only the holder's part of the panel is hidden.
        UnderChildrenCase{"CoverClippedByItsHolder",
                          R"({"name": "holder", "rect": {"preset": "top-left", "pos": [-1, -1], "size": [51, 102]},
                          "components": [{"type": "ScrollView"}],
                          "children": [{"name": "wide", "rect": {"preset": "top-left", "size": [300, 300]},
                          "components": [{"type": "Image", "color": "#0000ff"}]}]})",
                          50 * 100},
        // Twelve 20 x 20 steps 7 apart: each covers 20 * 20 less the 13 * 13 the one before it covers.
        UnderChildrenCase{"UnderAStaircase", Staircase(12, 0, 0, 7, 7, 20, 20), 100 * 100 - (400 + 11 * 231)},
        // Steps 10 x 20 that touch the next one along an edge and overlap nothing.
        UnderChildrenCase{"UnderStepsThatTouch", Staircase(9, 0, 0, 10, 10, 10, 20), 100 * 100 - 9 * 10 * 20},
        // The staircase again, with covers wholly outside the panel, before, after and beside it.
        UnderChildrenCase{"CoversOutsideHideNothing",
                          Staircase(2, -60, -60, 0, 30, 40, 20) + ", " + Staircase(12, 0, 0, 7, 7, 20, 20) + ", " +
                              Staircase(3, 120, 0, 0, 35, 30, 30),
                          100 * 100 - (400 + 11 * 231)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Whether the screen needs clearing before a frame: only where nothing in the tree paints it opaque.
struct CoverCase {
    const char* name;
    const char* canvas;  // the canvas's extra components and fields
    bool covers;
};

class UiTreeCoversScreen : public EngineFixture, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(UiTreeCoversScreen, OnlyAnOpaqueWholeScreenChildHidesThePreviousFrame) {
    std::string json = std::string(R"({"components": [{"type": "Canvas", "scaleWithScreen": false})") +
                       GetParam().canvas + "}";
    ASSERT_NE(Instantiate("Desk", json), nullptr) << (errors.empty() ? "" : errors.front());
    engine->Layout();
    EXPECT_EQ(platform::UiTree::Uncovered(Root(), {0, 0, 1280, 720}).empty(), GetParam().covers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiTreeCoversScreen,
    ::testing::Values(
        CoverCase{"OpaqueFill", R"(, {"type": "Image", "color": "#008080"}])", true},
        CoverCase{"NothingDrawn", R"(])", false},
        CoverCase{"TranslucentFill", R"(, {"type": "Image", "color": "#00808080"}])", false},
        CoverCase{"FadingCanvas",
                  R"(, {"type": "Image", "color": "#008080"}, {"type": "CanvasGroup", "alpha": 0.5}])",
                  false},
        CoverCase{"HiddenCanvas", R"(, {"type": "Image", "color": "#008080"}], "active": false)", false},
        CoverCase{"Picture", R"(, {"type": "Image", "sprite": "UI/none"}])", false},
        // A desk inside the canvas, or a backdrop and a taskbar that share the screen between them.
        CoverCase{"OpaqueDeskInTheCanvas", R"(], "children": [{"name": "desk", "rect": {"preset": "stretch"},
                  "components": [{"type": "Image", "color": "#008080"}]}])",
                  true},
        CoverCase{"BackdropAndTaskbar", R"(], "children": [
                  {"name": "backdrop", "rect": {"preset": "top-left", "size": [1280, 680]},
                   "components": [{"type": "Image", "color": "#008080"}]},
                  {"name": "taskbar", "rect": {"preset": "top-left", "pos": [0, 680], "size": [1280, 40]},
                   "components": [{"type": "Bevel"}]}])",
                  true},
        CoverCase{"FadingDeskInTheCanvas", R"(], "children": [{"name": "desk", "rect": {"preset": "stretch"},
                  "components": [{"type": "Image", "color": "#008080"}, {"type": "CanvasGroup", "alpha": 0.5}]}])",
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

class UiTreeCoverSize : public EngineFixture {};

// A root child smaller than the screen leaves the rest to the clear.
TEST_F(UiTreeCoverSize, APanelOnePixelShortDoesNotCover) {
    ASSERT_NE(Instantiate("Panel", R"({"rect": {"preset": "top-left", "size": [1280, 719]},
                                       "components": [{"type": "Image", "color": "#ffffff"}]})"),
              nullptr);
    engine->Layout();
    const std::vector<platform::Rect> bare = platform::UiTree::Uncovered(Root(), {0, 0, 1280, 720});
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0], (platform::Rect{0, 719, 1280, 1}));
}

}  // namespace
