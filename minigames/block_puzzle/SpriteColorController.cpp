/*
 * Copies one colour to a list of sprites in LateUpdate, so a change to `color` shows without any
 * further call. BindSprites fills the list.
 */
#include "minigames/block_puzzle/SpriteColorController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/twod/SpriteRenderer.h"

namespace MiniGame::Block {

template <class V>
void SpriteColorController::Fields(V& v) {
    v("color", color);
}

DEFINE_TEMPLATE_FIELDS(SpriteColorController);

// Appends to the list, so binding the same node twice lists its sprites twice.
void SpriteColorController::BindSprites(platform::Node& node) {
    for (auto* s : node.GetComponentsInChildren<platform::SpriteRenderer>(true)) sprites.emplace_back(s);
}

void SpriteColorController::LateUpdate() {
    // Entries whose sprite is gone are skipped but stay listed.
    for (auto& s : sprites)
        if (auto* sprite = s.Get()) sprite->SetColor(color);
}

REGISTER_COMPONENT(SpriteColorController, SpriteColorController) {}

}  // namespace MiniGame::Block
