// The glow on a cleared cell keeps its time on the loop a window runs.
#include "platform/app/MainLoop.h"
#include "platform/core/Ref.h"
#include "platform/resources/Template.h"
#include "platform/twod/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeDriver.h"

namespace {

using BlockClearFlashTest = EngineFixture;

TEST_F(BlockClearFlashTest, FadesAndGoesOnTheSleepingLoopWithNothingElseGoingOn) {
    // No renderer: no drawn frame keeps the loop awake for it (a window under others, a hidden one).
    FakeDriver driver(false);
    platform::Node* node = platform::Templates::Instantiate("Prefabs/Block/ClearFlash", &engine->GetScene().Root());
    ASSERT_NE(node, nullptr);
    platform::Ref<platform::Node> flash(node);
    auto* sprite = node->GetComponent<platform::SpriteRenderer>();
    platform::MainLoop loop(*engine, driver);
    int lastAlpha = 256;
    bool fading = true;
    while (flash.Get() && driver.now < 2) {
        ASSERT_TRUE(loop.Iterate());
        if (!flash.Get()) break;
        fading = fading && sprite->color.a <= lastAlpha;
        lastAlpha = sprite->color.a;
    }
    EXPECT_TRUE(fading);
    EXPECT_EQ(flash.Get(), nullptr) << "still there after " << driver.now << " s";
    EXPECT_NEAR(driver.now, 0.4, 0.05) << "gone after its 0.4 seconds";
}

}  // namespace
