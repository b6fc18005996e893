#pragma once
#include <string>

#include "foundation/UI.h"

namespace platform {
class Animation;
class Label;
}  // namespace platform

namespace MiniGame::Block {

// The tutorial's overlay: a hint beside the block puzzle window, a pointer at the target cell and skip.
class UIMiniGameBlockFTUECommon : public UI {
public:
    platform::Label* hintText = nullptr;
    platform::Animation* animator = nullptr;  // its trigger "cursor" plays the pointing animation
    platform::Node* hintBox = nullptr;        // placed beside the window
    platform::Node* cursor = nullptr;         // placed on the target cell

    void Init(const std::string& hint);
    void OnSkip();

    TEMPLATE_FIELDS;

protected:
    void LateUpdate() override;
};

}  // namespace MiniGame::Block
