/*
 * Checks a list widget that clones a row template into a content node and resizes that content to
 * fit. Make builds a canvas, list, content and one template row as JSON, and the tests then add,
 * remove and clear rows. Rows leave the items vector at once but their nodes go later, so
 * positions and child counts are read after frames have run. The remaining tests cover templates
 * of the wrong kind and a scroll view that overrides the list's own axis settings.
 */
#include "foundation/UIList.h"

#include "tests/support/EngineFixture.h"

namespace {

// A row controller, as the screens derive them.
class TestRow : public UIListItem {};

class UIListTest : public EngineFixture {
protected:
    // A 200 x 300 viewport whose content stacks rows of the given size along its axis.
    UIList* Make(bool horizontal, bool vertical, platform::Vec2 row, bool rowIsItem = true) {
        nlohmann::json rowNode = {{"name", "Row"},
                                  {"rect", {{"preset", "top-left"}, {"size", {row.x, row.y}}}},
                                  {"components", nlohmann::json::array()}};
        // Leaving this component out gives a template that the list must refuse.
        if (rowIsItem) rowNode["components"].push_back({{"type", "UIListItem"}});
        // The canvas does not scale with the screen, so screen rectangles can be compared directly
        // with the row sizes given here.
        nlohmann::json t = {
            {"components", {{{"type", "Canvas"}, {"scaleWithScreen", false}}}},
            {"children",
             {{{"name", "List"},
               {"rect", {{"preset", "top-left"}, {"pos", {0, 0}}, {"size", {200, 300}}}},
               {"components",
                {{{"type", "UIList"},
                  {"itemTemplate", "List/Content/Row"},
                  {"horizontal", horizontal},
                  {"vertical", vertical}}}},
               {"children",
                {{{"name", "Content"},
                  {"rect", {{"preset", "top-left"}, {"size", {200, 300}}}},
                  {"components",
                   {{{"type", "LayoutGroup"}, {"direction", horizontal ? "horizontal" : "vertical"}}}},
                  {"children", {rowNode}}}}}}}}};
        platform::Node* root = Instantiate("ListScreen", t.dump());
        if (!root) {
            // Failing to instantiate is an error for a proper row alone; for a row without the
            // item component, null is the result the caller expects.
            if (rowIsItem) ADD_FAILURE() << (errors.empty() ? "no error" : errors.back());
            return nullptr;
        }
        Frames();
        return root->FindDescendant("List")->GetComponent<UIList>();
    }
    // Sizes are settled by the layout pass, so one is run before the content is measured.
    platform::Vec2 ContentSize(UIList& list) {
        engine->Layout();
        return list.Content()->LayoutSize();
    }
};

// One combination of axes with a row count, and the content size expected after those rows are
// added.
struct SizeCase {
    const char* name;
    bool horizontal, vertical;
    int items;
    platform::Vec2 content;
};

class UIListSizeTest : public UIListTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(UIListSizeTest, ContentFitsTheRowsButNeverShrinksBelowTheViewport) {
    const SizeCase& c = GetParam();
    UIList* list = Make(c.horizontal, c.vertical, {50, 40});
    ASSERT_NE(list, nullptr);
    // A stale size along the fixed axis shows that the list leaves it alone.
    list->Content()->SetSizeDelta({123, 321});
    for (int i = 0; i < c.items; ++i) ASSERT_NE(list->CreateItem(), nullptr);
    EXPECT_EQ(ContentSize(*list), c.content);
}

// Rows are 50 x 40 in a 200 x 300 viewport. Three rows need 120 vertically, so the height stays at
// 300, while ten need 400; horizontally, three need 150 and get 200, while ten need 500. The 123
// and 321 are the stale sizes that survive on an axis that is off. With both axes off, neither
// survives and the content takes the viewport's size.
INSTANTIATE_TEST_SUITE_P(Axes, UIListSizeTest,
                         ::testing::Values(SizeCase{"VerticalFewRows", false, true, 3, {123, 300}},
                                           SizeCase{"VerticalManyRows", false, true, 10, {123, 400}},
                                           SizeCase{"HorizontalFewRows", true, false, 3, {200, 321}},
                                           SizeCase{"HorizontalManyRows", true, false, 10, {500, 321}},
                                           SizeCase{"BothAxes", true, true, 10, {500, 400}},
                                           SizeCase{"NeitherAxis", false, false, 2, {200, 300}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIListTest, RowsAreShownCopiesStackedInCreationOrderAndTheTemplateHides) {
    UIList* list = Make(false, true, {200, 40});
    // The template is a node inside the content, so it has to be inactive or it would take up the
    // first place in the stack.
    EXPECT_FALSE(list->itemTemplate->GetNode()->ActiveSelf());
    std::vector<UIListItem*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(list->CreateItem());
    Frames();
    engine->Layout();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(rows[i], nullptr);
        // A clone of an inactive template has to be activated, or the new row would stay hidden.
        EXPECT_TRUE(rows[i]->GetNode()->ActiveInHierarchy());
        EXPECT_EQ(rows[i]->rectTransform, rows[i]->GetNode());
        EXPECT_EQ(rows[i]->GetNode()->ScreenRect().y, 40.f * i);
    }
    // Removal is by index and closes the gap in items: the row at index 2 moves to index 1 and the
    // order is kept.
    list->RemoveItem(1);
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[0].Get(), rows[0]);
    EXPECT_EQ(list->items[1].Get(), rows[2]);
    list->RemoveItem(7);  // outside the list
    EXPECT_EQ(list->items.size(), 2u);
    // The removed row's node has to be gone before the layout pass; the third row then moves up
    // from 80 to 40.
    Frames();
    engine->Layout();
    EXPECT_EQ(rows[2]->GetNode()->ScreenRect().y, 40.f);
}

TEST_F(UIListTest, ClearDestroysEveryRowAndKeepsTheContentSize) {
    UIList* list = Make(false, true, {200, 40});
    for (int i = 0; i < 10; ++i) list->CreateItem();
    list->Clear();
    EXPECT_TRUE(list->items.empty());
    Frames();
    // Clear must spare the template, which shares the content node with the rows; without it no
    // further row could be made.
    EXPECT_EQ(list->Content()->ChildCount(), 1u);  // the template alone
    // Ten rows of 40 made the content 400 high, and clearing does not shrink it back to the
    // viewport's 300.
    EXPECT_EQ(ContentSize(*list).y, 400);
}

TEST_F(UIListTest, ARowOfTheWrongKindIsReportedAndNotAdded) {
    UIList* list = Make(false, true, {200, 40});
    // The template carries a plain UIListItem, so asking for the derived TestRow finds no matching
    // component; the call reports this and leaves items unchanged.
    EXPECT_EQ(list->CreateItem<TestRow>(), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"crete item failed, need UIListItem component"});
    EXPECT_TRUE(list->items.empty());
}

TEST_F(UIListTest, ATemplateWithoutListItemIsRejected) {
    EXPECT_EQ(Make(false, true, {200, 40}, false), nullptr);
    // The template is refused while the screen is being built, with one error, so the caller gets
    // no list at all.
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace

namespace {

TEST_F(UIListTest, AScrollViewOnTheListDecidesTheAxes) {
    // Designer fields say vertical; the horizontal scroll view on the same node wins.
    nlohmann::json t = nlohmann::json::parse(R"({
      "components": [{"type": "Canvas", "scaleWithScreen": false}],
      "children": [{"name": "List", "rect": {"preset": "top-left", "size": [200, 300]},
        "components": [{"type": "ScrollView", "content": "List/Content", "horizontal": true, "vertical": false},
                       {"type": "UIList", "itemTemplate": "List/Content/Row", "vertical": true}],
        "children": [{"name": "Content", "rect": {"preset": "top-left", "size": [200, 300]},
          "components": [{"type": "LayoutGroup", "direction": "horizontal"}],
          "children": [{"name": "Row", "rect": {"preset": "top-left", "size": [50, 40]},
                        "components": [{"type": "UIListItem"}]}]}]}]})");
    platform::Node* root = Instantiate("ScrollList", t.dump());
    ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors.back());
    Frames();
    UIList* list = root->FindDescendant("List")->GetComponent<UIList>();
    EXPECT_EQ(list->scrollRect, root->FindDescendant("List")->GetComponent<platform::ScrollView>());
    for (int i = 0; i < 10; ++i) list->CreateItem();
    // Ten rows of 50 give the width of 500; the height stays at 300 because the scroll view turns
    // the vertical axis off.
    EXPECT_EQ(ContentSize(*list), (platform::Vec2{500, 300}));
}

}  // namespace
