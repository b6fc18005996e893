/*
 * Lays out a vertical and a horizontal stack, then checks where their children land and how long
 * each stack becomes. The canvas does not scale with the screen, so the expected sums come
 * straight from the numbers in the JSON. One child starts hidden and is shown halfway through, and
 * a new layout pass must run before the rectangles are read again.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

class LayoutGroupTest : public EngineFixture {};

TEST_F(LayoutGroupTest, StacksActiveChildrenAndFitsItsLength) {
    platform::Node* root =
        Instantiate("Stack", R"({"components": [{"type": "Canvas", "scaleWithScreen": false}],
      "children": [{"name": "list", "rect": {"preset": "top-left", "pos": [10, 20], "size": [100, 0]},
        "components": [{"type": "LayoutGroup", "spacing": 5, "padding": [3, 7], "fitContent": true}],
        "children": [
          {"name": "a", "rect": {"preset": "top-stretch", "size": [0, 30]}},
          {"name": "hidden", "active": false, "rect": {"preset": "top-stretch", "size": [0, 50]}},
          {"name": "b", "rect": {"preset": "top-left", "pos": [4, 999], "size": [40, 20]}},
          {"name": "c", "rect": {"preset": "top-stretch", "size": [0, 10]}}]},
       {"name": "row", "rect": {"preset": "top-left", "pos": [0, 300], "size": [0, 30]},
        "components": [{"type": "LayoutGroup", "direction": "horizontal", "fitContent": true}],
        "children": [{"name": "x", "rect": {"size": [25, 30]}}, {"name": "y", "rect": {"size": [35, 30]}}]}]})");
    ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors.front());
    engine->Layout();
    auto y = [&](const char* n) { return root->Find(std::string("list/") + n)->ScreenRect().y; };
    EXPECT_EQ(y("a"), 20 + 3);
    // The stack puts b at 58 in spite of its own y of 999; the hidden child before it adds neither
    // its height of 50 nor a spacing.
    EXPECT_EQ(y("b"), 20 + 3 + 30 + 5);
    EXPECT_EQ(root->Find("list/b")->ScreenRect().x, 10 + 4);  // the other axis is the child's own
    EXPECT_EQ(y("c"), 20 + 3 + 30 + 5 + 20 + 5);
    // The sum is 80, with the padding at both ends counted; the height of 0 in the JSON is
    // replaced.
    EXPECT_EQ(root->Find("list")->ScreenRect().h, 3 + 30 + 5 + 20 + 5 + 10 + 7);
    // Showing a child makes room for it in the next pass.
    root->Find("list/hidden")->SetActive(true);
    engine->Layout();
    EXPECT_EQ(y("b"), 20 + 3 + 30 + 5 + 50 + 5);
    EXPECT_EQ(root->Find("row/y")->ScreenRect().x, 25);
    EXPECT_EQ(root->Find("row")->ScreenRect().w, 60);
}

}  // namespace
