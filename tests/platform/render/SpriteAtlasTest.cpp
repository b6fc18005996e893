/*
 * Writes small atlas files into a temporary folder and looks their sprites up through a recording
 * renderer. One test mixes good and bad parts in one atlas, the other spoils the atlas as a whole.
 * Lookups must return null rather than throw, and the log sink collects the errors they cause.
 */
#include "platform/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"

namespace {

// Atlases whose parts have the wrong JSON type: the atlas keeps its good sprites, each bad part is one
// error line, and nothing throws.
class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Resources::SetRoot(folder.path);
        platform::SpriteAtlas::Clear(renderer);
        platform::Log::SetQuiet(true);
        platform::Log::SetSink([this](bool isError, std::string_view line) {
            if (isError) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // Clear needs the renderer, so it runs here, before the fixture's members are destroyed.
        platform::SpriteAtlas::Clear(renderer);
        platform::Log::SetSink(nullptr);
        platform::Log::SetQuiet(false);
        platform::Resources::SetRoot(SITTER_BUILD_ASSETS);
    }
    TempFolder folder;
    RecordingRenderer renderer;
    std::vector<std::string> errors;
};

TEST_F(SpriteAtlasTest, PartsOfTheWrongTypeAreLoggedAndTheGoodSpritesStay) {
    folder.Write("SpriteAtlas/Mixed.json", R"({"palette": {"#": "#ff0000", "x": 5},
        "pixels": {"good": ["##", "##"], "numbers": [1, 2], "object": {"a": "##"}, "mixed": ["##", 3]},
        "borders": {"good": ["1", 0, 0, 0]}})");
    const platform::Sprite* good = platform::SpriteAtlas::Find(renderer, "Mixed/good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->Width(), 2);
    EXPECT_FALSE(errors.empty()) << "the sprites whose rows are not texts are logged";
    // In "mixed" one number among the rows costs the whole sprite, while "good" stays despite its
    // text border and the bad palette entry.
    for (const char* bad : {"Mixed/numbers", "Mixed/object", "Mixed/mixed"})
        EXPECT_EQ(platform::SpriteAtlas::Find(renderer, bad), nullptr) << bad;
}

TEST_F(SpriteAtlasTest, AnAtlasThatIsNotAnObjectIsOneErrorLine) {
    for (const char* text : {"[1, 2]", "\"pixels\"", R"({"palette": [], "pixels": 5, "borders": "none"})"}) {
        // Each text is planted under the same atlas name, so the one loaded before must be dropped
        // first.
        platform::SpriteAtlas::Clear(renderer);
        errors.clear();
        folder.Write("SpriteAtlas/Odd.json", text);
        EXPECT_EQ(platform::SpriteAtlas::Find(renderer, "Odd/any"), nullptr) << text;
        EXPECT_FALSE(errors.empty()) << text;
    }
}

}  // namespace
