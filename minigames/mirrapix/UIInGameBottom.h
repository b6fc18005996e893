#pragma once
#include "platform/core/Component.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

namespace MiniGame::Mirrapix {

// The window's bottom bar: the level number and a hint line, and the background button over the game area
// that leads from a passed level to its detail panel.
class UIInGameBottom : public platform::Component {
public:
    platform::Button* bgButton = nullptr;  // designer-set: covers the game area
    platform::Label* levelText = nullptr;
    platform::Label* hintText = nullptr;

    // The background button takes presses only between a pass and the detail panel; while it is off, taps
    // go through it to the pictures.
    void SetBGButtonEnable(bool enable);
    // "Level N", or both labels empty once every level is passed.
    void RefreshLevel();
    void ShowHintPlay();
    void ShowHintSuccess();
    void ShowHintNone();
    void OnBtnBG();

    TEMPLATE_FIELDS;

protected:
    void Start() override;
};

}  // namespace MiniGame::Mirrapix
