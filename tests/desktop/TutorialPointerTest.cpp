#include <gtest/gtest.h>

#include <string>

#include "tests/support/EngineFixture.h"

namespace {

// A desk of 1000 x 600 units with a window somewhere on it, and a note that points at the window with the
// arrow under it; the note's template puts it at the top of the desk.
struct PointerCase {
    const char* name;
    float windowX, windowY;
    float wantNoteX;  // the note's left edge once it points (kept inside the desk)
};

class TutorialPointerTest : public EngineFixture, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(TutorialPointerTest, TheArrowTouchesTheWindowItNames) {
    const PointerCase& c = GetParam();
    std::string json = R"({"components": [{"type": "Canvas", "scaleWithScreen": false}],
      "children": [
        {"name": "desk", "rect": {"preset": "top-left", "size": [1000, 600]}, "children": [
          {"name": "ErrorMemory", "rect": {"preset": "top-left", "pos": [)" +
                       std::to_string(c.windowX) + ", " + std::to_string(c.windowY) + R"(], "size": [200, 100]}},
          {"name": "note", "rect": {"preset": "top", "pos": [0, 16], "size": [300, 40]},
           "components": [{"type": "TutorialPointer", "target": "ErrorMemory", "arrow": "desk/note/arrow"}],
           "children": [{"name": "arrow", "rect": {"preset": "bottom", "pos": [0, 28], "size": [24, 24]}}]}]}]})";
    platform::Node* root = Instantiate("Screen", json);
    ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors.front());
    engine->Layout();
    Frames(2);
    engine->Layout();
    platform::Node* note = root->Find("desk/note");
    platform::Node* arrow = root->Find("desk/note/arrow");
    EXPECT_FLOAT_EQ(arrow->ScreenRect().Bottom(), c.windowY - 2);
    EXPECT_FLOAT_EQ(note->ScreenRect().x, c.wantNoteX);
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialPointerTest,
                         ::testing::Values(PointerCase{"WindowLowOnTheDesk", 400, 395, 350},
                                           PointerCase{"WindowAtTheLeftEdge", 0, 300, 0},
                                           PointerCase{"WindowAtTheRightEdge", 800, 200, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
