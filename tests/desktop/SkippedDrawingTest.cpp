// Frames of the whole game drawn as they are shown, skipping what later opaque nodes cover and copying the
// windows kept as pictures, match pixel for pixel the same frames drawn with every node.
#include <functional>

#include "foundation/UIManager.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/UiTree.h"
#include "support/ServerFixture.h"
#include "tests/support/OffscreenFixture.h"

namespace {

struct Screen {
    const char* name;
    std::function<void(ServerFixture&)> open;
};

class SkippedDrawingTest : public ServerFixture, public ::testing::WithParamInterface<Screen> {
protected:
    static constexpr int kW = 2340, kH = 1080;
    void SetUp() override {
        ServerFixture::SetUp();
        renderer = DrawOffscreen(*engine, kW, kH);
    }
    void TearDown() override {
        ServerFixture::TearDown();
        renderer.reset();
    }
    std::vector<uint32_t> Pixels() { return PixelsOf(*renderer); }

public:
    // Exposed to the table's set-ups.
    using ServerFixture::Frames;
    using ServerFixture::kFinishedTutorial;
    using ServerFixture::SavedServer;
    using ServerFixture::Start;
    std::unique_ptr<platform::OffscreenRenderer> renderer;
};

nlohmann::json TwentyErrors() {
    nlohmann::json errors = nlohmann::json::array();
    const int kinds[] = {3, 4, 7};
    for (int i = 0; i < 20; ++i) errors.push_back({{"id", kinds[i % 3]}, {"x", -400 + 40 * i}, {"y", -220 + 20 * i}});
    return errors;
}

// A desk panel opened over the server and its 20 error windows.
Screen OverTheDesk(const char* name, const char* panel) {
    return {name, [panel](ServerFixture& f) {
                auto& t = static_cast<SkippedDrawingTest&>(f);
                t.Start(SkippedDrawingTest::kFinishedTutorial, t.SavedServer(600, 0, TwentyErrors()));
                UIManager::Instance().ShowUIDeskPanel(panel);
            }};
}

TEST_P(SkippedDrawingTest, TheShownFrameMatchesOneDrawnWithEveryNode) {
    GetParam().open(*this);
    Frames(60);  // past the fade-ins
    // The first whole frame draws every window, the second keeps the unchanged ones as pictures, the third
    // copies them.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(engine->Draw(true));
    std::vector<uint32_t> shown = Pixels();
    renderer->Begin(platform::Palette::DarkShadow);
    platform::UiTree::DrawEverything(Root(), *renderer);
    renderer->End();
    std::vector<uint32_t> everything = Pixels();
    size_t differ = 0;
    for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != everything[i];
    EXPECT_EQ(differ, 0u) << "pixels that skipping covered drawing got wrong";
    if (const char* dir = std::getenv("SITTER_TEST_PICTURES"))
        renderer->SaveScreenshot(std::filesystem::path(dir) / (std::string(GetParam().name) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SkippedDrawingTest,
    ::testing::Values(
        // The fresh install: the setup wizard's backdrop over the filled desk.
        Screen{"FreshInstall", [](ServerFixture& f) { static_cast<SkippedDrawingTest&>(f).Start("{}"); }},
        Screen{"ServerWith20Errors",
               [](ServerFixture& f) {
                   auto& t = static_cast<SkippedDrawingTest&>(f);
                   t.Start(SkippedDrawingTest::kFinishedTutorial, t.SavedServer(600, 0, TwentyErrors()));
               }},
        // Cards scaled to the table: a card cut by a window's edge shows the same pixels as a whole one.
        OverTheDesk("FreeCellOverTheDesk", "UIMiniGameFreeCell"),
        OverTheDesk("MineSweeperOverTheDesk", "UIMiniGameMineSweeper"),
        // Windows whose own frame lies mostly under what they hold: the two photographs, the shop's rows.
        OverTheDesk("MirrapixOverTheDesk", "UIMiniGameMirrapix"),
        OverTheDesk("HardwareShopOverTheDesk", "UIHardwareShop")),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
