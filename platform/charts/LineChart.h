#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// A line chart on a sunken black field: each series is a list of values drawn left to right at equal
// steps (the point's place in the list is its x), with a faint area under the line and a grid.
// The value range is the data's (from 0, or below when values go negative, up to a round number
// above the largest value) when `autoRange` is set, else minValue .. maxValue.
class LineChart : public Component {
public:
    bool autoRange = true;
    float minValue = 0, maxValue = 100;
    std::vector<Color> palette{{0, 255, 0, 255}, {255, 176, 0, 255}};  // one colour per series
    float lineWidth = 2;                                               // layout units
    int gridRows = 4;                                                  // horizontal grid divisions
    int visiblePoints = 0;  // the latest N points of each series are drawn; 0: all
    bool fillArea = true;

    // Empties a series (the series stays).
    void ClearData(int series = 0);
    // Appends a point to a series (series that don't exist yet are made).
    void AddData(int series, float value);
    void AddData(float value) { AddData(0, value); }
    int SeriesCount() const { return int(series_.size()); }
    const std::vector<float>& Data(int series) const;
    // The value range the chart is drawn with now.
    void Range(float& lo, float& hi) const;

    TEMPLATE_FIELDS;
    void Describe(nlohmann::json& out) const override;
    void Draw(DrawContext& ctx) override;
    bool Draws() const override { return true; }

private:
    std::vector<std::vector<float>> series_;
};

}  // namespace platform
