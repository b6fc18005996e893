/*
 * Plots lists of numbers as lines over a grid, with the vertical scale taken from the data or from
 * fixed limits. AddData and ClearData change the stored series and mark the chart dirty; Draw asks
 * Range for the scale and maps the latest points to pixels. Range and Draw pick the visible points
 * by the same rule, so an automatic scale fits what is on show. Templates fill the series through
 * AddData too, which keeps its checks in force.
 */
#include "platform/charts/LineChart.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/charts/ChartStyle.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/ui/DrawContext.h"

namespace platform {
namespace {
// The smallest of 1, 2, 5 × 10^k that is at least v.
float NiceCeil(float v) {
    if (v <= 0) return 1;
    float p = std::pow(10.f, std::floor(std::log10(v)));
    // 37 gives p = 10 and the steps 10, 20, 50, so 50. The 0.9999 lets a value a hair above a step
    // keep that step: 100.005 gives 100, not 200.
    for (float m : {1.f, 2.f, 5.f, 10.f})
        if (m * p >= v * 0.9999f) return m * p;
    return 10 * p;
}
}  // namespace

void LineChart::ClearData(int series) {
    if (series < 0 || series >= int(series_.size()) || series_[size_t(series)].empty()) return;
    series_[size_t(series)].clear();
    MarkDirty();
}

void LineChart::AddData(int series, float value) {
    // A NaN or infinity would spoil the range and the y positions, and the index cap bounds the
    // resize below: a first point for series 3 also makes 0 to 2, empty.
    if (series < 0 || series > 63 || !std::isfinite(value)) return;
    if (series >= int(series_.size())) series_.resize(size_t(series) + 1);
    series_[size_t(series)].push_back(value);
    MarkDirty();
}

const std::vector<float>& LineChart::Data(int series) const {
    static const std::vector<float> none;
    return series >= 0 && series < int(series_.size()) ? series_[size_t(series)] : none;
}

void LineChart::Range(float& lo, float& hi) const {
    if (!autoRange) {
        lo = minValue;
        hi = maxValue > minValue ? maxValue : minValue + 1;
        return;
    }
    // Starting both at 0 keeps zero in the range: -3 and 42 give -5 to 50. All-negative data ends
    // at NiceCeil(0) = 1, so hi stays above lo for the division in Draw.
    float mn = 0, mx = 0;
    for (auto& s : series_) {
        size_t first =
            visiblePoints > 0 && s.size() > size_t(visiblePoints) ? s.size() - size_t(visiblePoints) : 0;
        for (size_t i = first; i < s.size(); ++i) mn = std::min(mn, s[i]), mx = std::max(mx, s[i]);
    }
    hi = NiceCeil(mx);
    lo = mn < 0 ? -NiceCeil(-mn) : 0;
}

void LineChart::Draw(DrawContext& ctx) {
    Rect in = ChartStyle::Field3D(ctx.renderer, ctx.rect, ctx.unitScale);
    if (in.w < 4 || in.h < 4) return;
    float pad = std::max(2.f, std::round(2 * ctx.unitScale));
    Rect plot = in.Inset(pad);
    Color grid = ChartStyle::Grid.WithAlpha(ctx.alpha);
    int rows = std::clamp(gridRows, 1, 20);
    for (int i = 0; i <= rows; ++i) {
        float y = std::round(plot.y + plot.h * float(i) / float(rows));
        ctx.renderer.FillRect({plot.x, y, plot.w, 1}, grid);
    }
    // Square cells, but never more columns than a wide chart can show.
    int cols = int(std::clamp(std::round(plot.w / std::max(1.f, plot.h / float(rows))), 1.f, 100.f));
    for (int i = 0; i <= cols; ++i) {
        float x = std::round(plot.x + plot.w * float(i) / float(cols));
        ctx.renderer.FillRect({x, plot.y, 1, plot.h}, grid);
    }
    float lo, hi;
    Range(lo, hi);
    auto yOf = [&](float v) { return plot.Bottom() - (std::clamp(v, lo, hi) - lo) / (hi - lo) * plot.h; };
    float width = std::max(1.f, lineWidth * ctx.unitScale);
    ctx.renderer.PushClip(in);
    for (size_t s = 0; s < series_.size(); ++s) {
        const auto& data = series_[s];
        size_t first = visiblePoints > 0 && data.size() > size_t(visiblePoints)
                           ? data.size() - size_t(visiblePoints)
                           : 0;
        size_t n = data.size() - first;
        if (n == 0) continue;
        Color c = (palette.empty() ? ChartStyle::Green : palette[s % palette.size()]).WithAlpha(ctx.alpha);
        std::vector<Vec2> pts;
        pts.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            // Two or more points span the full width, so each new one squeezes the rest until
            // visiblePoints caps n; a single point sits in the middle, which avoids dividing by
            // zero.
            float x = n == 1 ? plot.Center().x : plot.x + plot.w * float(i) / float(n - 1);
            pts.push_back({x, yOf(data[first + i])});
        }
        if (fillArea && n > 1) {
            Color a = c.WithAlpha(0.25f);
            // The fill ends at the zero line, or at the nearest edge when the range leaves zero
            // out: 20 to 80 fills from the bottom.
            float base = yOf(std::clamp(0.f, lo, hi));
            std::vector<Vertex> v;
            for (size_t i = 0; i + 1 < n; ++i) {
                Vec2 p = pts[i], q = pts[i + 1];
                v.insert(v.end(),
                         {{p, a}, {q, a}, {{q.x, base}, a}, {p, a}, {{q.x, base}, a}, {{p.x, base}, a}});
            }
            ctx.renderer.FillTriangles(v.data(), int(v.size()));
        }
        if (n == 1) ChartStyle::Segment(ctx.renderer, pts[0], pts[0], width, c);
        for (size_t i = 0; i + 1 < n; ++i) ChartStyle::Segment(ctx.renderer, pts[i], pts[i + 1], width, c);
    }
    ctx.renderer.PopClip();
}

template <class V>
void LineChart::Fields(V& v) {
    v("autoRange", autoRange);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("lineWidth", lineWidth);
    v("gridRows", gridRows);
    v("visiblePoints", visiblePoints);
    v("fillArea", fillArea);
    v("palette", palette);
    // Optional starting data: [[v, v, ...], ...] per series.
    if constexpr (V::kReads) {
        std::vector<std::vector<float>> data;
        v("data", data);
        for (size_t s = 0; s < data.size(); ++s)
            for (float value : data[s]) AddData(int(s), value);
    } else {
        v("data", series_);
    }
    // Auto range ignores the two limits, so they are checked only without it.
    v.FailIf(!autoRange && maxValue <= minValue, "maxValue must be above minValue");
}

DEFINE_TEMPLATE_FIELDS(LineChart);

void LineChart::Describe(nlohmann::json& out) const {
    nlohmann::json counts = nlohmann::json::array();
    // Counts stored points, including those visiblePoints keeps off the chart.
    for (auto& s : series_) counts.push_back(s.size());
    out["points"] = counts;
}

REGISTER_COMPONENT(LineChart, LineChart) {}

}  // namespace platform
