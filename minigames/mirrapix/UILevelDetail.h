#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Image;
class Label;
}  // namespace platform

namespace MiniGame::Mirrapix {

// The panel shown after a level is passed: the level's two pictures, one at a time with a button to switch
// between them, the level's note, the next button and the link to the full version.
class UILevelDetail : public platform::Component {
public:
    platform::Image* image = nullptr;     // designer-set: shows one picture
    platform::Label* prompt = nullptr;    // the level's note
    platform::Label* caption = nullptr;   // optional: which of the two pictures is shown
    std::array<std::string, 2> textures;  // the level's two pictures (sprite references); empty when unknown
    int curIndex = 0;                     // which picture is shown

    // Shows the pictures and the note of a level, read from its template (the template itself, not an
    // instance); a template without exactly two pictures leaves the panel without pictures, and a level
    // without a note keeps the note shown before.
    void SetLevel(int level);
    void OnSwitchImage();
    void OnNextLevelBtn();
    void OnFullVersionBtn();

    TEMPLATE_FIELDS;

private:
    void ShowTexture();
};

}  // namespace MiniGame::Mirrapix
