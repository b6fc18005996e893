/*
 * Lines up a node's children by rewriting their anchors, pivot and position along one axis, then
 * may resize the node to fit them. Arrange and StackLength walk the children separately, so both
 * must skip the same ones and add up the same lengths.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace platform {
namespace {
// A child's length along the axis in layout units: its own size, scaled.
float Length(const Node& child, bool vertical) {
    // Dereferenced unchecked: callers must have tested HasLayout first.
    const RectLayout& l = *child.Layout();
    return vertical ? l.sizeDelta.y * child.LocalScale().y : l.sizeDelta.x * child.LocalScale().x;
}
}  // namespace

float LayoutGroup::StackLength() const {
    float total = padding[0] + padding[1];
    int count = 0;
    for (auto& child : GetNode()->Children()) {
        if (!child->ActiveSelf() || !child->HasLayout()) continue;
        total += Length(*child, vertical);
        ++count;
    }
    // Gaps lie only between children: three of length 20 with spacing 5 and padding 10 at each end
    // give 20 + 60 + 10 = 90.
    if (count > 1) total += spacing * float(count - 1);
    return total;
}

void LayoutGroup::Arrange() {
    if (!Enabled()) return;
    float cursor = padding[0];
    for (auto& child : GetNode()->Children()) {
        if (!child->ActiveSelf() || !child->HasLayout()) continue;
        const RectLayout& l = *child->Layout();
        RectLayout want = l;
        if (vertical) {
            // With anchors and pivot at the start edge, the anchored position is simply the
            // distance from that edge to the child.
            want.anchorMin.y = want.anchorMax.y = 0;
            want.pivot.y = 0;
            want.anchoredPosition.y = cursor;
        } else {
            want.anchorMin.x = want.anchorMax.x = 0;
            want.pivot.x = 0;
            want.anchoredPosition.x = cursor;
        }
        // Only real changes touch the node, so that a settled layout marks nothing for redrawing.
        if (want.anchorMin != l.anchorMin || want.anchorMax != l.anchorMax || want.pivot != l.pivot ||
            want.anchoredPosition != l.anchoredPosition)
            child->EditLayout() = want;
        // With padding 10 and spacing 5, a first child of length 20 starts at 10 and the next at
        // 35.
        cursor += Length(*child, vertical) + spacing;
    }
    if (fitContent) {
        // Starts from the present size so that the other axis keeps its value.
        Vec2 size = GetNode()->HasLayout() ? GetNode()->Layout()->sizeDelta : Vec2{100, 100};
        float length = StackLength();
        if (vertical)
            size.y = length;
        else
            size.x = length;
        GetNode()->SetSizeDelta(size);
    }
}

namespace {
const std::pair<const char*, bool> kDirections[] = {{"vertical", true}, {"horizontal", false}};
}  // namespace

template <class V>
void LayoutGroup::Fields(V& v) {
    v.Choice("direction", vertical, kDirections, "direction is vertical or horizontal");
    v("spacing", spacing);
    std::vector<float> pad(padding, padding + 2);
    v("padding", pad);
    // Two numbers replace the padding, an empty list leaves it as it was, and any other count
    // fails.
    if constexpr (V::kReads) {
        if (pad.size() == 2)
            std::copy(pad.begin(), pad.end(), padding);
        else if (!pad.empty())
            v.Reader().Fail("padding is [start, end]");
    }
    v("fitContent", fitContent);
}

DEFINE_TEMPLATE_FIELDS(LayoutGroup);

REGISTER_COMPONENT(LayoutGroup, LayoutGroup) {}

}  // namespace platform
