// Redrawing only what changed gives the same picture as redrawing everything.
#include <functional>
#include <vector>

#include "platform/input/Camera.h"
#include "platform/retro/DesktopIcon.h"
#include "platform/twod/SpriteRenderer.h"
#include "platform/twod/Tilemap.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "tests/support/OffscreenFixture.h"

using namespace platform;

namespace {

// One row of the table at the end: a way to alter the settled desk. The name ends up as the suffix
// of the test's name, so it must be unique and made of letters, digits or underscores. `apply`
// gets the root of the desk and runs once, between the first full draw and the partial one.
struct Change {
    const char* name;
    std::function<void(Node& desk)> apply;
    // When true, the test also demands that rectangles were reported and that they sum to less
    // than a quarter of the screen. When false, the amount drawn isn't checked, as for a label
    // that outgrows its box.
    bool small;  // only a part of the screen is drawn again
};

// Each row runs in its own fixture object with a newly built desk, so a window that one change
// destroys is there again for the next.
class DamageTest : public OffscreenFixture, public ::testing::WithParamInterface<Change> {};

// The changes find their nodes by name, so a rename here has to be made there too. The overlaps
// matter: w1 spans x 20 to 240 and y 20 to 160, w2 x 160 to 400 and y 90 to 250, so they share 80
// by 70. The note starts 17 into the 32 wide logo (27 - 10), and pop covers the box of long only
// from x 50 and y 310. Nodes e and pop start inactive, for a change to show them.
const char* kDesk =
    R"({"components": [{"type": "Canvas", "scaleWithScreen": false}, {"type": "Image", "color": "#008080"}],
  "children": [
    {"name": "clock", "rect": {"preset": "bottom-right", "pos": [-8, -8], "size": [60, 20]},
     "components": [{"type": "Bevel", "style": "sunken"}],
     "children": [{"name": "time", "rect": {"preset": "stretch"},
                   "components": [{"type": "Label", "text": "12:00", "size": 13, "align": "center"}]}]},
    {"name": "w1", "rect": {"preset": "top-left", "pos": [20, 20], "size": [220, 140]},
     "components": [{"type": "Bevel", "style": "window"}, {"type": "CanvasGroup"}],
     "children": [{"name": "bar1", "rect": {"preset": "top-left", "pos": [4, 4], "size": [212, 16]},
                   "components": [{"type": "TitleBar"}]},
                  {"name": "title", "rect": {"preset": "top-left", "pos": [6, 6], "size": [200, 20]},
                   "components": [{"type": "Label", "text": "First window", "size": 14}]},
                  {"name": "logo", "rect": {"preset": "top-left", "pos": [10, 40], "size": [32, 32]},
                   "components": [{"type": "Image", "sprite": "Desktop/start_logo"}]},
                  {"name": "note", "rect": {"preset": "top-left", "pos": [27, 44], "size": [60, 20]},
                   "components": [{"type": "Label", "text": "A", "size": 14}]}]},
    {"name": "w2", "rect": {"preset": "top-left", "pos": [160, 90], "size": [240, 160]},
     "components": [{"type": "Bevel", "style": "window"}],
     "children": [{"name": "bar2", "rect": {"preset": "top-left", "pos": [4, 4], "size": [232, 16]},
                   "components": [{"type": "TitleBar"}]},
                  {"name": "text", "rect": {"preset": "top-left", "pos": [8, 8], "size": [220, 20]},
                   "components": [{"type": "Label", "text": "Second", "size": 14}]}]},
    {"name": "tabs", "rect": {"preset": "top-left", "pos": [420, 20], "size": [200, 20]},
     "components": [{"type": "ToggleGroup"}],
     "children": [{"name": "tab1", "rect": {"preset": "top-left", "size": [60, 20]},
                   "components": [{"type": "Toggle", "style": "tab", "group": "tabs", "isOn": true}]},
                  {"name": "tab2", "rect": {"preset": "top-left", "pos": [64, 0], "size": [60, 20]},
                   "components": [{"type": "Toggle", "style": "tab", "group": "tabs"}]}]},
    {"name": "list", "include": "UI/Parts/ScrollList", "rect": {"preset": "top-left", "pos": [420, 60], "size": [200, 100]},
     "set": {"viewport/Content": {"children": [
       {"name": "a", "rect": {"preset": "top-stretch", "size": [0, 30]}, "components": [{"type": "Label", "text": "a"}]},
       {"name": "b", "rect": {"preset": "top-stretch", "size": [0, 30]}, "components": [{"type": "Label", "text": "b"}]},
       {"name": "c", "rect": {"preset": "top-stretch", "size": [0, 30]}, "components": [{"type": "Label", "text": "c"}]},
       {"name": "d", "rect": {"preset": "top-stretch", "size": [0, 30]}, "components": [{"type": "Label", "text": "d"}]},
       {"name": "e", "active": false, "rect": {"preset": "top-stretch", "size": [0, 30]},
        "components": [{"type": "Label", "text": "e"}]}]}}},
    {"name": "ok", "rect": {"preset": "top-left", "pos": [420, 180], "size": [60, 20]},
     "components": [{"type": "Button", "bevel": true}],
     "children": [{"name": "label", "rect": {"preset": "stretch"},
                   "components": [{"type": "Label", "text": "Go on now", "size": 14, "align": "center"}]}]},
    {"name": "icon", "rect": {"preset": "top-left", "pos": [420, 220], "size": [80, 50]},
     "components": [{"type": "DesktopIcon"}],
     "children": [{"name": "picture", "rect": {"preset": "top", "pos": [0, 2], "size": [32, 32]},
                   "components": [{"type": "Image", "sprite": "Desktop/start_logo", "pixelArt": true}]},
                  {"name": "caption", "rect": {"preset": "top-stretch", "pos": [0, 36], "size": [0, 14]},
                   "components": [{"type": "Label", "text": "Hardware Shop", "size": 13, "align": "center",
                                   "wrap": true}]}]},
    {"name": "long", "rect": {"preset": "top-left", "pos": [20, 300], "size": [60, 16]},
     "components": [{"type": "Label", "text": "A caption that runs on", "size": 14}]},
    {"name": "pop", "active": false, "rect": {"preset": "top-left", "pos": [50, 310], "size": [100, 60]},
     "components": [{"type": "Bevel", "style": "window"}]},
    {"name": "cam", "components": [{"type": "Camera", "orthographicSize": 200}]},
    {"name": "w3", "rect": {"preset": "top-left", "pos": [250, 270], "size": [300, 120]},
     "components": [{"type": "Bevel", "style": "window"}],
     "children": [{"name": "felt", "rect": {"preset": "stretch", "offsets": [4, 4, 4, 4]},
                   "components": [{"type": "Image", "color": "#107030"}],
                   "children": [{"name": "game", "children": [
       {"name": "card1", "pos": [-100, 5, 0],
        "components": [{"type": "SpriteRenderer", "sprite": "FreeCell/Club01", "size": [26, 36]}],
        "children": [{"name": "card2", "pos": [0, -10, -5],
                      "components": [{"type": "SpriteRenderer", "sprite": "FreeCell/Heart12", "size": [26, 36]}]}]},
       {"name": "tiles", "pos": [-30, -40, 0],
        "components": [{"type": "Tilemap", "cellSize": [16, 16], "tiles": [
          [0, 0, "MineSweeper/tile_unknown"], [1, 0, "MineSweeper/tile_unknown"], [2, 0, "MineSweeper/tile_unknown"],
          [0, 1, "MineSweeper/tile_unknown"], [1, 1, "MineSweeper/tile_unknown"], [2, 1, "MineSweeper/tile_unknown"]]}]},
       {"name": "piece", "pos": [80, 10, 0],
        "components": [{"type": "SpriteRenderer", "color": "#2040e0", "size": [20, 20], "sortingOrder": 2}]},
       {"name": "marker", "pos": [0, 75, 0],
        "components": [{"type": "SpriteRenderer", "color": "#e02020", "size": [14, 14]}]}]}]}]}]})";

// Takes the picture left by a partial redraw, then the one left by a forced full redraw of the
// same state, and counts the pixels that differ. The full draw is the reference and no stored
// picture is involved, so a mistake that both draws share doesn't show here.
TEST_P(DamageTest, APartialRedrawMatchesAFullOne) {
    const Change& c = GetParam();
    Node* desk = Instantiate("Desk", kDesk);
    ASSERT_NE(desk, nullptr);
    // The desk gets two frames to settle, so that what the later partial draw covers comes from
    // the change and not from the desk's own start.
    Frames(2);
    // The argument forces a full draw. It lays down the picture that the partial draw builds on:
    // pixels outside the redrawn rectangles stay as they are painted here.
    engine->Draw(true);
    // An empty list after a full draw stands for the whole screen, not for nothing drawn. Whether
    // anything was drawn is told by what Draw returns.
    EXPECT_TRUE(engine->DrawnRects().empty());
    c.apply(*desk);
    // A single frame runs between the change and the draw, so the change has to take effect in the
    // scene within one update.
    Frames(1);
    // Without the argument, Draw covers what changed and returns false if there was nothing to do.
    // The test stops here in that case, since the old picture would only add a misleading pixel
    // count below.
    ASSERT_TRUE(engine->Draw());
    // Rectangles that overlap count twice, so the sum is never less than the number of pixels they
    // touch.
    float area = 0;
    for (const Rect& r : engine->DrawnRects()) area += r.w * r.h;
    if (c.small) {
        // This rules out a full redraw. The area check can't do it alone: an empty list sums to 0,
        // which is below the limit.
        EXPECT_FALSE(engine->DrawnRects().empty());
        // The limit is 64000 of the 256000 pixels.
        EXPECT_LT(area, 640 * 400 / 4);
    }
    // The picture has to be kept before the next Draw paints over it.
    std::vector<uint32_t> partial = Pixels();
    engine->Draw(true);
    std::vector<uint32_t> full = Pixels();
    // Nothing resizes the screen between the two pictures, so one index serves both. Counting
    // keeps a failure to a single number.
    size_t differ = 0;
    for (size_t i = 0; i < full.size(); ++i) differ += partial[i] != full[i];
    EXPECT_EQ(differ, 0u) << "pixels that a partial redraw got wrong";
    // The full draw must also use up whatever was waiting to be redrawn. Nothing has been altered
    // since, so a draw that isn't forced finds no work and returns false.
    EXPECT_FALSE(engine->Draw()) << "nothing changed since";
    EXPECT_TRUE(errors.empty());
}

// The name must belong to a node on the desk, because the lookup's result is used unchecked.
Label* LabelAt(Node& desk, const char* name) {
    return desk.FindDescendant(name)->GetComponent<Label>();
}

// Serves the changes of a sprite's look (picture, tint, sorting order). Moves, hiding and removal
// go through the node instead. The same precondition on the name holds as for LabelAt.
SpriteRenderer* SpriteAt(Node& desk, const char* name) {
    return desk.FindDescendant(name)->GetComponent<SpriteRenderer>();
}

// The field fills columns 0 to 2 of rows 0 and 1. A tile set at {4, 0} therefore lies outside the
// filled block, with column 3 empty between them, and the area the field covers has to grow.
Tilemap* Tiles(Node& desk) {
    return desk.FindDescendant("tiles")->GetComponent<Tilemap>();
}

// Sibling order decides what is in front. The desk starts with clock 0, w1 1, w2 2, so moving w1
// to index 2 puts it over w2, and index 0 sends w3 behind all its siblings. The lambdas capture
// nothing, as they run long after the table is built, each on its own desk. The function at the
// end makes a failure readable by name, for example as CardMoved, instead of by index.
INSTANTIATE_TEST_SUITE_P(
    Changes, DamageTest,
    ::testing::Values(
        // A picture that a redrawn rectangle cuts is drawn where the whole picture puts it.
        Change{"TextOverHalfAPicture", [](Node& d) { LabelAt(d, "note")->SetText("B"); }, true},
        // What a component draws beyond its rectangle is drawn again with it.
        Change{"TabSwitched", [](Node& d) { d.FindDescendant("tab2")->GetComponent<Toggle>()->SetIsOn(true); },
               true},
        Change{"LongTextOnAButtonGreyed",
               [](Node& d) { d.FindDescendant("ok")->GetComponent<Button>()->SetInteractable(false); }, true},
        Change{"IconWithALongCaptionSelected",
               [](Node& d) { d.FindDescendant("icon")->GetComponent<DesktopIcon>()->SetSelected(true); }, true},
        // A window drawn in front of part of a text: the text's part beyond its box stays.
        Change{"WindowOpensBesideLongText", [](Node& d) { d.FindDescendant("pop")->SetActive(true); }, true},
        // A scroll bar's thumb follows its list.
        Change{"ListScrolled",
               [](Node& d) { d.FindDescendant("viewport")->GetComponent<ScrollView>()->SetScrollOffset({0, 30}); },
               true},
        Change{"ListGrew", [](Node& d) { d.FindDescendant("e")->SetActive(true); }, true},
        Change{"ClockText", [](Node& d) { LabelAt(d, "time")->SetText("12:01"); }, true},
        Change{"TextUnderAWindow", [](Node& d) { LabelAt(d, "title")->SetText("Renamed"); }, true},
        Change{
            "TextTooLongForItsBox",
            [](Node& d) { LabelAt(d, "title")->SetText("First window, renamed at a length it can't hold"); },
            false},
        Change{"WindowMoved",
               [](Node& d) {
                   // The window is 240 by 160 and moves by 12 and 7. Its old and new places as two
                   // separate rectangles would sum to 2 * 38400 = 76800 and break the limit of
                   // 64000; one rectangle around both is 252 * 167 = 42084 and passes. The row
                   // therefore also checks that overlapping areas aren't drawn twice.
                   d.FindDescendant("w2")->SetAnchoredPosition({172, 97});
               },
               true},
        Change{"WindowHidden", [](Node& d) { d.FindDescendant("w2")->SetActive(false); }, true},
        Change{"WindowClosed", [](Node& d) { d.FindDescendant("w1")->Destroy(); }, true},
        Change{"WindowToTheFront", [](Node& d) { d.FindDescendant("w1")->SetSiblingIndex(2); }, true},
        Change{"WindowFading",
               [](Node& d) { d.FindDescendant("w1")->GetComponent<CanvasGroup>()->SetAlpha(0.5f); }, true},
        Change{"PictureHidden", [](Node& d) { d.FindDescendant("logo")->SetActive(false); }, true},
        // Scene objects (a FreeCell table, a mine field, a dragged piece in a window) are drawn again
        // where they were drawn and where they go.
        Change{"CardMoved", [](Node& d) { d.FindDescendant("card2")->SetLocalPosition({30, -10, -5}); }, true},
        Change{"CardMovedWithTheCardOnIt",
               [](Node& d) { d.FindDescendant("card1")->SetLocalPosition({-60, 20, 0}); }, true},
        Change{"CardMovedToAnotherCard",
               [](Node& d) {
                   // At this point card2 is still a child of card1 and moves along with it.
                   Node* card = d.FindDescendant("card2");
                   // The parent changes first because a local position counts from the parent. Set
                   // while the card was still under card1 at (-100, 5), the position below would
                   // have meant (-110, 35) in the game node.
                   card->SetParent(d.FindDescendant("game"));
                   card->SetLocalPosition({-10, 30, -5});
               },
               true},
        Change{"CardFlipped", [](Node& d) { SpriteAt(d, "card1")->SetSprite("FreeCell/Spade05"); }, true},
        Change{"CardTinted", [](Node& d) { SpriteAt(d, "card2")->SetColor({255, 235, 4, 255}); }, true},
        Change{"CardToTheFront", [](Node& d) { SpriteAt(d, "card1")->SetSortingOrder(3); }, true},
        Change{"CardHidden", [](Node& d) { d.FindDescendant("card2")->SetActive(false); }, true},
        Change{"CardTakenAway", [](Node& d) { d.FindDescendant("card2")->Destroy(); }, true},
        Change{"CardDealt",
               [](Node& d) {
                   // The parent takes over the new node and hands back a plain pointer for setting
                   // it up.
                   Node* card = d.FindDescendant("game")->AddChild(std::make_unique<Node>("card3"));
                   card->SetLocalPosition({40, -30, 0});
                   auto* face = card->AddComponent<SpriteRenderer>();
                   // The fields are written directly, not through SetSprite as in CardFlipped, so
                   // it is the arrival of the new card that has to be noticed.
                   face->sprite = "FreeCell/Diamond07";
                   face->size = {26, 36};
               },
               true},
        Change{"TileChanged", [](Node& d) { Tiles(d)->SetTile({1, 1}, "MineSweeper/tile_flag"); }, true},
        Change{"TileAddedBesideTheField", [](Node& d) { Tiles(d)->SetTile({4, 0}, "MineSweeper/tile_num1"); }, true},
        Change{"TileCleared", [](Node& d) { Tiles(d)->SetTile({0, 0}, ""); }, true},
        Change{"FieldCleared", [](Node& d) { Tiles(d)->ClearAllTiles(); }, true},
        Change{"PieceDragged", [](Node& d) { d.FindDescendant("piece")->SetLocalPosition({100, 30, 0}); }, true},
        Change{"PieceDraggedOutOfItsWindow",
               [](Node& d) { d.FindDescendant("piece")->SetLocalPosition({170, 100, 0}); }, true},
        // The marker shows above its window, out of the window's rectangle: it moves with the window.
        Change{"TableWindowMoved", [](Node& d) { d.FindDescendant("w3")->SetAnchoredPosition({250, 290}); }, true},
        Change{"TableWindowToTheBack", [](Node& d) { d.FindDescendant("w3")->SetSiblingIndex(0); }, true},
        Change{"CameraMoved", [](Node& d) { d.FindDescendant("cam")->SetLocalPosition({12, -7, 0}); }, true},
        Change{"CameraZoomed",
               [](Node& d) { d.FindDescendant("cam")->GetComponent<Camera>()->SetOrthographicSize(180); }, true},
        Change{"ScreenResized",
               [](Node&) {
                   // The size is the same 640 by 400 that the area limit counts with; the
                   // rectangle given with it ends 40 short of the right edge. This alters the
                   // screen and not a node, so the desk goes unused and the amount redrawn is left
                   // open.
                   Runtime::Get().SetScreen({640, 400}, {0, 0, 600, 400});
               },
               false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
