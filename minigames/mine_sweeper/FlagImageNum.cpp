#include "minigames/mine_sweeper/FlagImageNum.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Image.h"

namespace MiniGame::MineSweeper {

void FlagImageNum::FindNumbers() {
    if (found_) return;
    found_ = true;
    numbers.clear();
    for (auto& child : GetNode()->Children())
        if (auto* image = child->GetComponent<platform::Image>()) numbers.push_back(image);
}

std::vector<std::string> FlagImageNum::DigitNames(int value, size_t positions) {
    std::vector<std::string> names(positions);
    if (positions == 0) return names;
    std::int64_t v = value;  // wide enough to negate the smallest int
    size_t first = 0;
    if (v < 0) {
        names[0].assign(1, '-');
        v = -v;
        first = 1;
    }
    // From the last picture back: the last digit, the tens, ...; places above the number show 0, and
    // places beyond the pictures are not shown.
    for (size_t i = positions; i-- > first;) {
        names[i] = std::to_string(v % 10);
        v /= 10;
    }
    return names;
}

void FlagImageNum::SetNumber(int value) {
    number = value;
    FindNumbers();
    std::vector<std::string> names = DigitNames(value, numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i]->SetSprite(atlas + "/" + names[i]);
}

template <class V>
void FlagImageNum::Fields(V& v) {
    v("atlas", atlas);
}

DEFINE_TEMPLATE_FIELDS(FlagImageNum);

void FlagImageNum::Describe(nlohmann::json& out) const {
    out["text"] = std::to_string(number);
}

namespace {
[[maybe_unused]] const bool registered = platform::RegisterComponentType<FlagImageNum>(
    "MineSweeper.FlagImageNum", [](platform::ComponentType<FlagImageNum>&) {});
}

}  // namespace MiniGame::MineSweeper
