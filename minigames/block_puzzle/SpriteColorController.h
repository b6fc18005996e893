#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class SpriteRenderer;
}

namespace MiniGame::Block {

// Tints a group of sprites with one colour after every frame, so that an animated colour tints them all.
class SpriteColorController : public platform::Component {
public:
    platform::Color color{255, 255, 255, 255};
    std::vector<platform::Ref<platform::SpriteRenderer>> sprites;

    // Adds every sprite under `node`.
    void BindSprites(platform::Node& node);

    TEMPLATE_FIELDS;

protected:
    void LateUpdate() override;
};

}  // namespace MiniGame::Block
