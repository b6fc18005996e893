/*
 * Shows one value as a share of its maximum: a ring filled clockwise, with the percentage in its
 * hole. SetValue stores the clamped value and marks the chart dirty. Draw and Describe both go
 * through Fraction and round alike, so the picture's text and the reported text agree.
 */
#include "platform/charts/RingChart.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "platform/charts/ChartStyle.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/DrawContext.h"

namespace platform {

void RingChart::SetValue(float v) {
    // A non-finite input counts as 0. The inner max keeps the upper bound from falling below the
    // lower, which std::clamp requires; with maxValue 100, 130 becomes 100.
    v = std::clamp(std::isfinite(v) ? v : 0.f, 0.f, std::max(0.f, maxValue));
    if (v == value) return;
    value = v;
    MarkDirty();
}

void RingChart::SetPaletteColor(int index, Color c) {
    if (index < 0 || index > 255) return;
    // The gap is filled with the same green PaletteColor gives for a missing entry, so growing
    // changes no other colour.
    if (size_t(index) >= palette.size()) palette.resize(size_t(index) + 1, ChartStyle::Green);
    if (palette[size_t(index)] == c) return;
    palette[size_t(index)] = c;
    MarkDirty();
}

Color RingChart::PaletteColor(int index) const {
    if (index < 0 || size_t(index) >= palette.size()) return ChartStyle::Green;
    return palette[size_t(index)];
}

float RingChart::Fraction() const {
    // Clamped again because value and maxValue are public and can be set without SetValue.
    return maxValue > 0 ? std::clamp(value / maxValue, 0.f, 1.f) : 0.f;
}

void RingChart::Draw(DrawContext& ctx) {
    Rect inside = ChartStyle::Field3D(ctx.renderer, ctx.rect, ctx.unitScale);
    float outer = std::min(inside.w, inside.h) / 2 - std::max(2.f, 3 * ctx.unitScale);
    if (outer < 2) return;
    float inner = outer * (1 - std::clamp(thickness, 0.05f, 1.f));
    Vec2 o = inside.Center();
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    float f = Fraction();
    // The two arcs meet at kTurn * f; at 0 or 1 one of them is empty and Ring returns at once.
    ChartStyle::Ring(ctx.renderer, o, inner, outer, kTurn * f, kTurn, trackColor.WithAlpha(ctx.alpha));
    ChartStyle::Ring(ctx.renderer, o, inner, outer, 0, kTurn * f, PaletteColor(0).WithAlpha(ctx.alpha));
    if (!showText || inner < 6) return;
    TextStyle style;
    style.font = "DejaVuSansMono";
    style.size = textSize > 0 ? textSize * ctx.unitScale : std::max(8.f, inner * 0.6f);
    style.bold = true;
    style.color = PaletteColor(0).WithAlpha(ctx.alpha);
    style.align = HAlign::Center;
    style.valign = VAlign::Middle;
    ctx.renderer.DrawText(fmt::format("{}%", int(std::lround(f * 100))),
                          {o.x - inner, o.y - inner, 2 * inner, 2 * inner}, style);
}

template <class V>
void RingChart::Fields(V& v) {
    v("value", value);
    v("maxValue", maxValue);
    v("trackColor", trackColor);
    v("thickness", thickness);
    v("showText", showText);
    v("textSize", textSize);
    v("palette", palette);
    v.FailIf(maxValue <= 0, "maxValue must be above 0");
    // Only reading may adjust value; writing must leave the component as it is.
    if constexpr (V::kReads) value = std::clamp(value, 0.f, std::max(0.f, maxValue));
}

DEFINE_TEMPLATE_FIELDS(RingChart);

void RingChart::Describe(nlohmann::json& out) const {
    out["value"] = value;
    out["text"] = fmt::format("{}%", int(std::lround(Fraction() * 100)));
}

REGISTER_COMPONENT(RingChart, RingChart) {}

}  // namespace platform
