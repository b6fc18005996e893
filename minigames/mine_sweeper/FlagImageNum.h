#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Image;
}

namespace MiniGame::MineSweeper {

// The flag counter: a fixed row of digit pictures, zero-padded on the left ("006"). A negative count
// shows a minus sign in the leftmost picture and the count's last digits in the others ("-01", "-12").
class FlagImageNum : public platform::Component {
public:
    std::string atlas;  // holds pictures named "0" to "9" and "-"
    int number = 0;
    // The digit pictures, left to right: the images on this node's children, found when first needed.
    std::vector<platform::Image*> numbers;

    void SetNumber(int number);
    // The picture name each position shows for a number, left to right.
    static std::vector<std::string> DigitNames(int number, size_t positions);

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;

private:
    void FindNumbers();
    bool found_ = false;
};

}  // namespace MiniGame::MineSweeper
