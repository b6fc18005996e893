/*
 * Draws one picture through a recording renderer and follows its atlas as it is kept, released and
 * loaded again, depending on whether the last frame used it.
 */
#include "platform/services/Assets.h"

#include "platform/render/SpriteAtlas.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingRenderer.h"

using namespace platform;

namespace {
class AssetsTest : public EngineFixture {
protected:
    void TearDown() override {
        // The renderer is a local of the test body, so the engine must drop its pointer before the
        // base teardown.
        engine->SetRenderer(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(AssetsTest, ReleasesAtlasesNotDrawnFromInTheLastFrameAndTheRenderersCaches) {
    RecordingRenderer r;
    engine->SetRenderer(&r);
    Node* n = Instantiate("Pic", R"({"components": [{"type": "Canvas"}], "children": [
        {"name": "logo", "rect": {"preset": "center", "size": [20, 20]},
         "components": [{"type": "Image", "sprite": "Desktop/start_logo"}]}]})");
    ASSERT_NE(n, nullptr);
    engine->Draw(true);
    EXPECT_EQ(SpriteAtlas::LoadedCount(r), 1u);
    Assets::ReleaseUnused();  // drawn in the last frame: kept
    EXPECT_EQ(SpriteAtlas::LoadedCount(r), 1u);
    // The renderer was told to release even though the atlas stayed.
    EXPECT_EQ(r.releases, 1);
    n->FindDescendant("logo")->SetActive(false);
    // Without this draw, the last frame would still be the one that used the atlas.
    engine->Draw(true);
    Assets::ReleaseUnused();
    EXPECT_EQ(SpriteAtlas::LoadedCount(r), 0u);
    n->FindDescendant("logo")->SetActive(true);
    engine->Draw(true);  // loads again on use
    EXPECT_EQ(SpriteAtlas::LoadedCount(r), 1u);
    Assets::CollectMemory();
    EXPECT_TRUE(errors.empty());
}
}  // namespace
