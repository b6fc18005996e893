/*
 * Runs a sprite's alpha linearly down to zero and then destroys its own node. Awake finds the
 * sprite, and Start launches the routine that does the rest; without a sprite the node still goes
 * on time.
 */
#include "minigames/block_puzzle/BlockClearFlash.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/twod/SpriteRenderer.h"

namespace MiniGame::Block {

template <class V>
void BlockClearFlash::Fields(V& v) {
    v("duration", duration);
    // A duration of 0 would end the fade on its first pass, before a single frame had been waited
    // for.
    v.FailIf(duration <= 0, "duration must be above 0");
}

DEFINE_TEMPLATE_FIELDS(BlockClearFlash);

void BlockClearFlash::Awake() {
    sprite_ = GetComponent<platform::SpriteRenderer>();
}

void BlockClearFlash::Start() {
    StartRoutine(Fade());
}

platform::Routine BlockClearFlash::Fade() {
    // A step every frame: the loop stays live while the glow fades.
    for (float age = 0;; age += platform::Engine::Get().GetTime().deltaTime) {
        if (age >= duration) {
            GetNode()->Destroy();
            co_return;
        }
        if (sprite_) {
            platform::Color c = sprite_->color;
            // At age 0.1 of 0.4 the alpha is 255 * 0.75, cut to 191; red, green and blue stay as
            // they were.
            c.a = static_cast<uint8_t>(255 * std::clamp(1 - age / duration, 0.f, 1.f));
            sprite_->SetColor(c);
        }
        co_await platform::WaitFrame();
    }
}

REGISTER_COMPONENT(BlockClearFlash, BlockClearFlash) {}

}  // namespace MiniGame::Block
