/*
 * Checks the numbers and the geometry of the line and ring charts. Range, series, fraction and
 * palette are asked of the component directly. The drawing tests build a node tree from JSON, hand
 * the engine a RecordingRenderer, draw once and pick the recorded triangle operations by colour,
 * so the palette and track colours in the JSON and the colours tested in the loops have to change
 * together.
 */
#include "platform/charts/LineChart.h"
#include "platform/charts/RingChart.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingRenderer.h"

using namespace platform;

namespace {
class ChartsTest : public EngineFixture {};

TEST_F(ChartsTest, LineChartAutoRangeRoundsUpAndFixedRangeIsKept) {
    auto* chart = NewNode("c")->AddComponent<LineChart>();
    struct Case {
        std::vector<float> data;
        float lo, hi;
    };
    // The automatic range takes in zero and rounds outwards: 30 to 89 gives 0 to 100, and -3 to 4
    // gives -5 to 5. No data, or only zeros, falls back to 0 to 1, so the span is never zero here.
    const Case cases[] = {
        {{}, 0, 1},      {{0, 0}, 0, 1},   {{30, 89, 45}, 0, 100}, {{3, 7}, 0, 10},
        {{120}, 0, 200}, {{-3, 4}, -5, 5}, {{0.4f}, 0, 0.5f},
    };
    for (auto& c : cases) {
        chart->ClearData();
        for (float v : c.data) chart->AddData(v);
        float lo, hi;
        chart->Range(lo, hi);
        EXPECT_FLOAT_EQ(lo, c.lo) << c.data.size();
        EXPECT_FLOAT_EQ(hi, c.hi) << c.data.size();
    }
    // The last case's 0.4 is still in the chart and has no say in a fixed range.
    chart->autoRange = false;
    chart->minValue = 10;
    chart->maxValue = 20;
    float lo, hi;
    chart->Range(lo, hi);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 20);
}

TEST_F(ChartsTest, LineChartSeriesClearAndAppend) {
    auto* chart = NewNode("c")->AddComponent<LineChart>();
    // Writing to series 1 of an empty chart creates series 0 as well, without data.
    chart->AddData(1, 5);
    EXPECT_EQ(chart->SeriesCount(), 2);
    EXPECT_TRUE(chart->Data(0).empty());
    chart->AddData(0, 1);
    chart->AddData(0, 2);
    chart->AddData(0, std::nanf(""));  // ignored
    EXPECT_EQ(chart->Data(0), (std::vector<float>{1, 2}));
    chart->ClearData(0);
    EXPECT_TRUE(chart->Data(0).empty());
    EXPECT_EQ(chart->Data(1).size(), 1u);
    EXPECT_TRUE(chart->Data(7).empty());
}

TEST_F(ChartsTest, LinePointsStayInsideTheField) {
    RecordingRenderer r;
    engine->SetRenderer(&r);
    Node* n =
        Instantiate("Chart", R"({"components": [{"type": "Canvas", "scaleWithScreen": false}], "children": [
        {"name": "chart", "rect": {"preset": "top-left", "pos": [10, 10], "size": [120, 60]},
         "components": [{"type": "LineChart", "autoRange": false, "minValue": 0, "maxValue": 50,
                         "palette": ["#00ff00"], "data": [[0, 25, 80, -10]]}]}]})");
    ASSERT_NE(n, nullptr);
    engine->Draw(true);
    int lines = 0;
    for (auto& op : r.ops)
        if (op.kind == RecordingRenderer::Op::Triangles && op.color == Color{0, 255, 0, 255})
            for (auto& v : op.vertices) {
                // Counts vertices, so that the check after the loop fails if no operation matched
                // and the bounds were never tested.
                ++lines;
                EXPECT_GE(v.position.y, 10 + 2 - 2);  // a value above the range is drawn at the top edge
                // The rect spans y 10 to 70. On a scale filling it, an unclamped 80 would land at
                // -26 and an unclamped -10 at 82, both outside these bounds.
                EXPECT_LE(v.position.y, 70 + 2);
            }
    EXPECT_GT(lines, 0);
    // The recorder is a local of this test, so the engine has to drop its pointer before the test
    // returns.
    engine->SetRenderer(nullptr);
}

TEST_F(ChartsTest, RingChartValuePaletteAndTemplateFields) {
    Node* n = Instantiate("Ring", R"({"components": [{"type": "RingChart", "maxValue": 100, "value": 40,
        "palette": ["#ffeb04"]}]})");
    ASSERT_NE(n, nullptr);
    auto* ring = n->GetComponent<RingChart>();
    EXPECT_FLOAT_EQ(ring->Fraction(), 0.4f);
    EXPECT_EQ(ring->PaletteColor(0), (Color{255, 235, 4, 255}));
    ring->SetValue(150);
    EXPECT_FLOAT_EQ(ring->Fraction(), 1);
    ring->SetValue(-3);
    EXPECT_FLOAT_EQ(ring->Fraction(), 0);
    ring->SetPaletteColor(0, {255, 0, 0, 255});
    EXPECT_EQ(ring->PaletteColor(0), (Color{255, 0, 0, 255}));
    // Setting index 2 in a palette of one colour grows it to three.
    ring->SetPaletteColor(2, {1, 2, 3, 255});
    EXPECT_EQ(ring->palette.size(), 3u);
    // One palette entry that is not a hex colour fails the whole tree, with a single error.
    EXPECT_EQ(Instantiate("Bad", R"({"components": [{"type": "RingChart", "palette": ["green"]}]})"),
              nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ChartsTest, RingArcAndTrackTogetherCloseTheCircle) {
    RecordingRenderer r;
    engine->SetRenderer(&r);
    Node* n =
        Instantiate("Ring", R"({"components": [{"type": "Canvas", "scaleWithScreen": false}], "children": [
        {"name": "ring", "rect": {"preset": "top-left", "pos": [0, 0], "size": [64, 64]},
         "components": [{"type": "RingChart", "value": 30, "palette": ["#00ff00"], "trackColor": "#003800",
                         "showText": false}]}]})");
    ASSERT_NE(n, nullptr);
    engine->Draw(true);
    // The filled arc ends exactly where the track begins: no gap at any value.
    const RecordingRenderer::Op *fill = nullptr, *track = nullptr;
    // The fill has a green of 255 and the track one of 56 (hex 38), so green alone tells them
    // apart.
    for (auto& op : r.ops)
        if (op.kind == RecordingRenderer::Op::Triangles) (op.color.g == 255 ? fill : track) = &op;
    ASSERT_TRUE(fill && track);
    Vec2 fillEnd = fill->vertices[fill->vertices.size() - 2].position;  // outer point at the arc's end
    Vec2 trackStart = track->vertices[1].position;                      // outer point at the track's start
    EXPECT_NEAR(fillEnd.x, trackStart.x, 1e-3);
    EXPECT_NEAR(fillEnd.y, trackStart.y, 1e-3);
    engine->SetRenderer(nullptr);
}

}  // namespace
