/*
 * Splits a number into decimal digits and shows each through its own image, set side by side by
 * the chosen alignment. SetNumber either shows the value at once or starts a count; Update then
 * moves the shown number towards the target and passes each new whole value to SetNumberRapid,
 * which sets the images. A start time of 0 means no count is running, and NeedsTicks then stops
 * asking for frames.
 */
#include "foundation/UIImageNumber.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/Image.h"

float UIImageNumber::Now() {
    platform::Engine* engine = platform::Engine::TryGet();
    return engine ? float(engine->GetTime().realtimeSinceStartup) : 0.f;
}

void UIImageNumber::FindNumbers() {
    if (found_) return;
    found_ = true;
    // Hidden images are included, because SetNumberRapid hides the ones it does not use and needs
    // them again for longer numbers.
    numbers = GetNode()->GetComponentsInChildren<platform::Image>(true);
}

void UIImageNumber::SetNumber(int value, float seconds) {
    FindNumbers();
    if (value == targetNumber) return;
    if (seconds == 0) {
        SetNumberRapid(value);
        return;
    }
    targetNumber = value;
    duration = seconds;
    // Counting is marked by a start time above 0; the very first instant of the run still counts.
    curMotionStartTime = std::max(Now(), 1e-6f);
    lastChangeTime = Now();
}

void UIImageNumber::Update() {
    if (curMotionStartTime <= 0) return;
    float now = Now();
    double remaining = double(targetNumber) - double(number);
    // Counting from 0 to 100 in 2 seconds, 0.11 s gives 0.11 * 100 / 2 = 5.5, cut to 5; the next
    // step works from the remaining 95, so the count slows near its target.
    double v = double(now - lastChangeTime) * remaining / double(duration) + double(number);
    // A frame longer than the whole duration would step past the target and never land on it.
    double lo = std::min<double>(number, targetNumber), hi = std::max<double>(number, targetNumber);
    int n = int(std::trunc(std::clamp(v, lo, hi)));
    if (n != number) {
        // Moves only when the whole number changes, so the time of frames too short for a full
        // step adds up.
        lastChangeTime = now;
        SetNumberRapid(n);
    }
    if (n == targetNumber) curMotionStartTime = 0;
}

void UIImageNumber::ShowChar(size_t i, char c, int x) {
    platform::Image* image = numbers[i];
    image->SetSprite(atlas + "/" + c);
    platform::Node* node = image->GetNode();
    node->SetActive(true);
    platform::Vec3 p = node->LocalPosition();
    node->SetLocalPosition({float(x), p.y, 0});
}

void UIImageNumber::SetNumberRapid(int value) {
    if (value == number) return;
    number = value;
    FindNumbers();
    const int count = int(numbers.size());
    if (count == 0) return;
    MarkDirty();
    if (value == 0) {
        ShowChar(0, '0', 0);
        for (int i = 1; i < count; ++i) numbers[size_t(i)]->GetNode()->SetActive(false);
        return;
    }
    int64_t v = value;  // wide enough to negate the smallest int
    int s = 0;
    if (v < 0) {
        v = -v;
        s = 1;
    }
    int64_t d = 1;
    if (v >= 10 && count - s >= 1) {
        int64_t limit = 1;
        // Stops growing once it is above v, so it is at most 10^10 and fits in 64 bits.
        for (int k = 0; k < count - s && limit <= v; ++k) limit *= 10;
        while (d * 10 <= v && d * 10 <= limit) d *= 10;
    }
    int i = s;
    std::vector<char> chars(size_t(count), '-');  // a negative value keeps its '-' at image 0
    while (i < count) {
        // For 405 with three images, d is 100, then 10, then 1, giving 4, 0 and 5; the inner zero
        // is kept.
        chars[size_t(i)] = char('0' + (v / d) % 10);
        v %= d;
        ++i;
        if (d < 10) break;
        d /= 10;
    }
    const int used = i;
    for (int k = used; k < count; ++k) numbers[size_t(k)]->GetNode()->SetActive(false);
    const int step = NumberInterval;
    int x0 = 0;
    // With 3 characters 20 apart, Left puts them at 10, 30 and 50, Right at -50, -30 and -10, and
    // Center at -20, 0 and 20.
    switch (Align) {
        case NumberAlign::Left:
            x0 = step / 2;
            break;
        case NumberAlign::Right:
            x0 = step * (1 - used) - step / 2;
            break;
        case NumberAlign::Center:
            x0 = step * (1 - used) / 2;
            break;
    }
    for (int j = 0; j < used; ++j) ShowChar(size_t(j), chars[size_t(j)], x0 + j * step);
}

namespace {
const std::pair<const char*, NumberAlign> kAligns[] = {
    {"Left", NumberAlign::Left}, {"Right", NumberAlign::Right}, {"Center", NumberAlign::Center}};
}  // namespace

template <class V>
void UIImageNumber::Fields(V& v) {
    v("atlas", atlas);
    v("NumberInterval", NumberInterval);
    v("duration", duration);
    // Written by name; read by name or by number.
    if constexpr (V::kReads) {
        auto& r = v.Reader();
        // A template without Align keeps the current value.
        if (!r.Has("Align")) return;
        const auto& a = r.Fields()["Align"];
        for (auto& [name, value] : kAligns)
            if (a == name || a == int(value)) {
                Align = value;
                return;
            }
        r.Fail("Align is Left, Right or Center");
    } else {
        v.Choice("Align", Align, kAligns, "Align is Left, Right or Center");
    }
}

DEFINE_TEMPLATE_FIELDS(UIImageNumber);

void UIImageNumber::Describe(nlohmann::json& out) const {
    // While counting, this is the value on show, not the target.
    out["text"] = std::to_string(number);
}

REGISTER_COMPONENT(UIImageNumber, UIImageNumber) {}
