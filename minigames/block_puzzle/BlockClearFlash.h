#pragma once
#include "platform/core/Component.h"

namespace platform {
class SpriteRenderer;
}

namespace MiniGame::Block {

// The glow left on a cleared cell: it fades out over `duration` seconds of game time and goes.
class BlockClearFlash : public platform::Component {
public:
    float duration = 0.4f;

    TEMPLATE_FIELDS;

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine Fade();
    platform::SpriteRenderer* sprite_ = nullptr;
};

}  // namespace MiniGame::Block
