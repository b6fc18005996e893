// A window kept as a picture shows what drawing it again would: after each kind of change the frame drawn
// (in parts, then whole) matches the same frame drawn with every window drawn as it is.
#include <functional>
#include <vector>

#include "platform/input/Camera.h"
#include "platform/twod/SpriteRenderer.h"
#include "platform/twod/Tilemap.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTree.h"
#include "tests/support/OffscreenFixture.h"

using namespace platform;

namespace {

struct Change {
    const char* name;
    std::function<void(Node& desk)> apply;
};

class KeptPictureTest : public OffscreenFixture, public ::testing::WithParamInterface<Change> {
protected:
    // The frame as it would be with every window drawn anew.
    std::vector<uint32_t> Reference() {
        std::vector<uint32_t> shown = Pixels();
        renderer->Begin(Palette::DarkShadow);
        UiTree::DrawWithoutPictures(Root(), *renderer);
        renderer->End();
        std::vector<uint32_t> reference = Pixels();
        renderer->WritePicture(shown);
        return reference;
    }
    static size_t Differ(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    }
    // Both windows of the desk kept, the change applied, then the frame drawn in parts and whole frames
    // after it, each matching the frame with every window drawn anew.
    void ChangeKeptWindows(const char* deskJson, const std::function<void(Node& desk)>& arrange = nullptr) {
        Node* desk = Instantiate("Desk", deskJson);
        ASSERT_NE(desk, nullptr);
        if (arrange) arrange(*desk);
        Frames(2);
        // The first whole frame draws the windows, the second keeps them and the third copies them.
        for (int i = 0; i < 3; ++i) engine->Draw(true);
        ASSERT_EQ(UiTree::KeptPictures(), 2u) << "both windows kept";
        ASSERT_EQ(Differ(Pixels(), Reference()), 0u) << "the kept windows as they were drawn";
        GetParam().apply(*desk);
        Frames(1);
        ASSERT_TRUE(engine->Draw());
        EXPECT_EQ(Differ(Pixels(), Reference()), 0u) << "pixels of a stale picture in the frame drawn in parts";
        for (int i = 0; i < 3; ++i) engine->Draw(true);
        EXPECT_EQ(Differ(Pixels(), Reference()), 0u) << "pixels of a stale picture in whole frames";
        EXPECT_TRUE(errors.empty());
    }
};

// Two windows in a panel with a transparency group, over the desk; the second one overlaps the first.
const char* kDesk =
    R"({"components": [{"type": "Canvas", "scaleWithScreen": false}, {"type": "Image", "color": "#008080"}],
  "children": [{"name": "panel", "rect": {"preset": "stretch"}, "components": [{"type": "CanvasGroup"}],
   "children": [
    {"name": "w1", "rect": {"preset": "top-left", "pos": [20, 20], "size": [260, 160]},
     "components": [{"type": "Bevel", "style": "window"}],
     "children": [{"name": "bar1", "rect": {"preset": "top-left", "pos": [4, 4], "size": [252, 18]},
                   "components": [{"type": "TitleBar"}]},
                  {"name": "title", "rect": {"preset": "top-left", "pos": [8, 30], "size": [200, 20]},
                   "components": [{"type": "Label", "text": "First window", "size": 14}]},
                  {"name": "ok", "rect": {"preset": "top-left", "pos": [8, 110], "size": [80, 26]},
                   "components": [{"type": "Button", "bevel": true}],
                   "children": [{"name": "okText", "rect": {"preset": "stretch"},
                                 "components": [{"type": "Label", "text": "OK", "size": 13,
                                                 "align": "center", "valign": "middle"}]}]},
                  {"name": "logo", "rect": {"preset": "top-left", "pos": [200, 60], "size": [32, 32]},
                   "components": [{"type": "Image", "sprite": "Desktop/start_logo"}]}]},
    {"name": "w2", "rect": {"preset": "top-left", "pos": [330, 140], "size": [240, 160]},
     "components": [{"type": "Bevel", "style": "window"}],
     "children": [{"name": "bar2", "rect": {"preset": "top-left", "pos": [4, 4], "size": [232, 18]},
                   "components": [{"type": "TitleBar"}]},
                  {"name": "text", "rect": {"preset": "top-left", "pos": [8, 30], "size": [220, 20]},
                   "components": [{"type": "Label", "text": "Second", "size": 14}]}]}]}]})";

TEST_P(KeptPictureTest, AChangedWindowIsDrawnAnew) {
    ChangeKeptWindows(kDesk);
}

// The second window over most of the first (over its logo, across its title and its button): the first is
// kept as pictures of the parts of it in view.
void CoverTheFirstWindow(Node& desk) {
    Node* w2 = desk.FindDescendant("w2");
    w2->SetAnchoredPosition({100, 50});
    w2->SetSizeDelta({300, 200});
}

class KeptPartsTest : public KeptPictureTest {};

TEST_P(KeptPartsTest, AChangedWindowKeptInPartsIsDrawnAnew) {
    ChangeKeptWindows(kDesk, CoverTheFirstWindow);
}

Label* LabelAt(Node& desk, const char* name) {
    return desk.FindDescendant(name)->GetComponent<Label>();
}

// Changes to either window, or to what lies between them, each seen through a kept window.
const auto kWindowChanges = ::testing::Values(
        Change{"TextInTheWindow", [](Node& d) { LabelAt(d, "title")->SetText("Renamed"); }},
        // Text too long for its box reaches out of the window: the window is drawn as it is.
        Change{"TextReachingOutOfTheWindow",
               [](Node& d) {
                   LabelAt(d, "title")->SetText("First window, renamed at a length that neither its box nor its "
                                                "window can hold");
               }},
        Change{"TextOfAButton", [](Node& d) { LabelAt(d, "okText")->SetText("Yes"); }},
        Change{"PictureTinted",
               [](Node& d) { d.FindDescendant("logo")->GetComponent<Image>()->SetColor({255, 0, 0, 255}); }},
        Change{"PartHidden", [](Node& d) { d.FindDescendant("ok")->SetActive(false); }},
        Change{"PartMoved", [](Node& d) { d.FindDescendant("logo")->SetAnchoredPosition({190, 70}); }},
        Change{"WindowMovedWholePixels", [](Node& d) { d.FindDescendant("w1")->SetAnchoredPosition({40, 30}); }},
        Change{"WindowMovedPartPixels",
               [](Node& d) { d.FindDescendant("w1")->SetAnchoredPosition({20.5f, 20.25f}); }},
        Change{"WindowResized", [](Node& d) { d.FindDescendant("w1")->SetSizeDelta({280, 170}); }},
        // The title bars' colours follow which window is in front, with nothing of theirs touched.
        Change{"OtherWindowToTheFront", [](Node& d) { d.FindDescendant("w1")->SetSiblingIndex(1); }},
        Change{"OtherWindowClosed", [](Node& d) { d.FindDescendant("w2")->Destroy(); }},
        // A group above both windows greys their buttons.
        Change{"GroupAboveNotInteractable",
               [](Node& d) { d.FindDescendant("panel")->GetComponent<CanvasGroup>()->SetInteractable(false); }},
        Change{"GroupAboveFading",
               [](Node& d) { d.FindDescendant("panel")->GetComponent<CanvasGroup>()->SetAlpha(0.5f); }},
        Change{"ScreenDensity", [](Node&) { Runtime::Get().SetDensity(2); }},
        // The window in front moved: more of the first shows, or less of it.
        Change{"OtherWindowMovedAway", [](Node& d) { d.FindDescendant("w2")->SetAnchoredPosition({200, 120}); }},
        Change{"OtherWindowMovedOver", [](Node& d) { d.FindDescendant("w2")->SetAnchoredPosition({40, 40}); }},
        Change{"OtherWindowHidden", [](Node& d) { d.FindDescendant("w2")->SetActive(false); }});

INSTANTIATE_TEST_SUITE_P(Changes, KeptPictureTest, kWindowChanges,
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Changes, KeptPartsTest, kWindowChanges,
                         [](const auto& info) { return std::string(info.param.name); });

// A window holding a list longer than its box (rows scrolled out of view lie outside the window), beside
// a plain window.
const char* kList =
    R"({"components": [{"type": "Canvas", "scaleWithScreen": false}, {"type": "Image", "color": "#008080"}],
  "children": [
    {"name": "w1", "rect": {"preset": "top-left", "pos": [20, 20], "size": [200, 120]},
     "components": [{"type": "Bevel", "style": "window"}],
     "children": [{"name": "title", "rect": {"preset": "top-left", "pos": [8, 8], "size": [180, 20]},
                   "components": [{"type": "Label", "text": "Plain window", "size": 14}]}]},
    {"name": "w2", "rect": {"preset": "top-left", "pos": [240, 60], "size": [240, 140]},
     "components": [{"type": "Bevel", "style": "window"}],
     "children": [{"name": "list", "include": "UI/Parts/ScrollList",
                   "rect": {"preset": "stretch", "offsets": [4, 4, 4, 4]},
      "set": {"viewport/Content": {"children": [
       {"name": "a", "rect": {"preset": "top-stretch", "size": [0, 40]}, "components": [{"type": "Label", "text": "a"}]},
       {"name": "b", "rect": {"preset": "top-stretch", "size": [0, 40]}, "components": [{"type": "Label", "text": "b"}]},
       {"name": "c", "rect": {"preset": "top-stretch", "size": [0, 40]}, "components": [{"type": "Label", "text": "c"}]},
       {"name": "d", "rect": {"preset": "top-stretch", "size": [0, 40]}, "components": [{"type": "Label", "text": "d"}]},
       {"name": "e", "rect": {"preset": "top-stretch", "size": [0, 40]},
        "components": [{"type": "Label", "text": "e"}]}]}}}]}]})";

class KeptListTest : public KeptPictureTest {};

// A window whose list clips rows beyond it is kept too, and drawn anew when its list changes.
TEST_P(KeptListTest, AChangedListDrawsItsWindowAnew) {
    ChangeKeptWindows(kList);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptListTest,
    ::testing::Values(
        Change{"ListScrolled",
               [](Node& d) { d.FindDescendant("viewport")->GetComponent<ScrollView>()->SetScrollOffset({0, 50}); }},
        Change{"RowOutOfViewRenamed", [](Node& d) { LabelAt(d, "e")->SetText("renamed"); }},
        Change{"RowInViewRenamed", [](Node& d) { LabelAt(d, "a")->SetText("renamed"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A window with scene objects in it (a card table, a mine field, a piece to drag), seen through the camera
// at one pixel per world unit, beside a plain window.
const char* kTable =
    R"({"components": [{"type": "Canvas", "scaleWithScreen": false}, {"type": "Image", "color": "#008080"}],
  "children": [
    {"name": "cam", "components": [{"type": "Camera", "orthographicSize": 200}]},
    {"name": "w1", "rect": {"preset": "top-left", "pos": [20, 20], "size": [200, 120]},
     "components": [{"type": "Bevel", "style": "window"}],
     "children": [{"name": "title", "rect": {"preset": "top-left", "pos": [8, 30], "size": [180, 20]},
                   "components": [{"type": "Label", "text": "Plain window", "size": 14}]}]},
    {"name": "w2", "rect": {"preset": "top-left", "pos": [240, 60], "size": [320, 240]},
     "components": [{"type": "Bevel", "style": "window"}],
     "children": [{"name": "felt", "rect": {"preset": "stretch", "offsets": [4, 24, 4, 4]},
                   "components": [{"type": "Image", "color": "#107030"}],
                   "children": [{"name": "game", "children": [
       {"name": "card1", "pos": [-100, 40, 0],
        "components": [{"type": "SpriteRenderer", "sprite": "FreeCell/Club01", "size": [39, 54]}],
        "children": [{"name": "card2", "pos": [0, -15, -5],
                      "components": [{"type": "SpriteRenderer", "sprite": "FreeCell/Heart12", "size": [39, 54]}]}]},
       {"name": "tiles", "pos": [-20, -60, 0],
        "components": [{"type": "Tilemap", "cellSize": [16, 16], "tiles": [
          [0, 0, "MineSweeper/tile_unknown"], [1, 0, "MineSweeper/tile_unknown"], [2, 0, "MineSweeper/tile_unknown"],
          [0, 1, "MineSweeper/tile_unknown"], [1, 1, "MineSweeper/tile_unknown"], [2, 1, "MineSweeper/tile_unknown"]]}]},
       {"name": "piece", "pos": [90, 20, 0],
        "components": [{"type": "SpriteRenderer", "color": "#2040e0", "size": [24, 24], "sortingOrder": 2}]}]}]}]}]})";

class KeptTableTest : public KeptPictureTest {};

// A window holding scene objects is kept too (beside the plain one), and drawn anew when one of them
// changes.
TEST_P(KeptTableTest, AChangedSceneObjectDrawsItsWindowAnew) {
    ChangeKeptWindows(kTable);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptTableTest,
    ::testing::Values(
        Change{"CardMoved", [](Node& d) { d.FindDescendant("card2")->SetLocalPosition({50, -15, -5}); }},
        Change{"CardFlipped",
               [](Node& d) { d.FindDescendant("card1")->GetComponent<SpriteRenderer>()->SetSprite("FreeCell/Spade05"); }},
        Change{"TileChanged",
               [](Node& d) {
                   d.FindDescendant("tiles")->GetComponent<Tilemap>()->SetTile({1, 1}, "MineSweeper/tile_flag");
               }},
        Change{"PieceDragged", [](Node& d) { d.FindDescendant("piece")->SetLocalPosition({60, -20, 0}); }},
        // Drawn out of its window's rectangle: the window is drawn as it is.
        Change{"PieceDraggedOutOfTheWindow",
               [](Node& d) { d.FindDescendant("piece")->SetLocalPosition({190, 20, 0}); }},
        Change{"CameraMoved", [](Node& d) { d.FindDescendant("cam")->SetLocalPosition({6, -4, 0}); }},
        Change{"CameraZoomed",
               [](Node& d) { d.FindDescendant("cam")->GetComponent<Camera>()->SetOrthographicSize(190); }},
        Change{"WindowMoved", [](Node& d) { d.FindDescendant("w2")->SetAnchoredPosition({250, 70}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole frame that no longer draws a window lets its picture go; of a window mostly covered only what
// is in view is kept.
TEST_F(KeptPictureTest, AHiddenWindowDropsItsPictureAndACoveredOneKeepsOnlyWhatShows) {
    Node* desk = Instantiate("Desk", kDesk);
    ASSERT_NE(desk, nullptr);
    Frames(2);
    for (int i = 0; i < 3; ++i) engine->Draw(true);
    ASSERT_EQ(UiTree::KeptPictures(), 2u);
    desk->FindDescendant("w2")->SetActive(false);  // the first window's title bar turns front
    Frames(1);
    for (int i = 0; i < 3; ++i) engine->Draw(true);
    EXPECT_EQ(UiTree::KeptPictures(), 1u) << "the hidden window's picture is gone";
    desk->FindDescendant("w2")->SetActive(true);
    desk->FindDescendant("w2")->SetAnchoredPosition({30, 30});  // over most of the first window
    Frames(1);
    for (int i = 0; i < 3; ++i) engine->Draw(true);
    EXPECT_EQ(UiTree::KeptPictures(), 2u) << "the window in front, and what shows of the one behind";
    // Of the first window (260 x 160 at 20, 20) a strip 10 pixels high shows above the second (240 x 160
    // at 30, 30), and one 10 pixels wide on each side of it.
    EXPECT_EQ(UiTree::KeptPicturePixels(), size_t(240 * 160 + 260 * 10 + 2 * 10 * 150));
    EXPECT_EQ(Differ(Pixels(), Reference()), 0u);
}

}  // namespace
