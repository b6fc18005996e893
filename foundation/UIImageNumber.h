#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Image;
}

enum class NumberAlign { Left = 0, Right = 1, Center = 2 };

// A number shown with one sprite per character ("0" to "9" and "-" of a designer-set atlas), which can
// count smoothly towards a new value.
class UIImageNumber : public platform::Component {
public:
    std::string atlas;  // "Digits": sprites "Digits/0" ... "Digits/9", "Digits/-"
    int number = 0;
    int NumberInterval = 20;  // layout units between neighbouring characters
    NumberAlign Align = NumberAlign::Center;
    int targetNumber = -1;
    float duration = 0;
    float curMotionStartTime = 0;  // above 0 while counting
    float lastChangeTime = 0;
    // Image i shows the i-th character from the left: the node's own image first, then its descendants'.
    std::vector<platform::Image*> numbers;

    // Counts from the shown value towards `value` at the whole remaining distance per `seconds`;
    // 0 seconds shows it at once.
    void SetNumber(int value, float seconds);
    // Shows `value` at once.
    void SetNumberRapid(int value);

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;
    // Counting towards the target needs every frame.
    bool NeedsTicks() const override { return curMotionStartTime > 0; }

protected:
    void Update() override;

private:
    void FindNumbers();
    void ShowChar(size_t i, char c, int x);
    static float Now();
    bool found_ = false;
};
