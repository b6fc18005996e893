/*
 * Checks tile maps and the drawing of world objects, from cell arithmetic up to whole frames. Some
 * tests only convert points and store tiles; others draw through a recording renderer and examine
 * the rectangles and colours it received. The redraw test instead draws offscreen and lets the
 * engine check its partial redraws. Tests that install a local renderer take it out of the engine
 * again before they end.
 */
#include "platform/twod/Tilemap.h"

#include "platform/input/Camera.h"
#include "platform/input/WorldTransform.h"
#include "platform/twod/WorldView.h"
#include "platform/twod/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/OffscreenFixture.h"
#include "tests/support/RecordingRenderer.h"

using namespace platform;

namespace {
class TilemapTest : public EngineFixture {
protected:
    // The cell size is in the node's own units, so the node's scale multiplies it in the world.
    Tilemap* Map(Vec3 at, Vec2 cell, Vec3 scale = {1, 1, 1}) {
        Node* n = NewNode("map");
        n->SetLocalPosition(at);
        n->SetLocalScale(scale);
        auto* map = n->AddComponent<Tilemap>();
        map->cellSize = cell;
        return map;
    }
};

struct CellCase {
    Vec2 world;
    Vec2i cell;
};

TEST_F(TilemapTest, WorldPointToCell) {
    Tilemap* map = Map({0, 0, 0}, {1, 1});
    // Cells are found by rounding down, not towards zero: -0.01 falls in cell -1 and -15.2 in cell
    // -16. A point on a border belongs to the cell above it or to its right.
    const CellCase cases[] = {
        {{0, 0}, {0, 0}},         {{0.99f, 0.99f}, {0, 0}},     {{1, 0}, {1, 0}},
        {{0, 1}, {0, 1}},         {{-0.01f, 0}, {-1, 0}},       {{-1, -1}, {-1, -1}},
        {{-1.5f, 2.5f}, {-2, 2}}, {{15.2f, -15.2f}, {15, -16}},
    };
    for (auto& c : cases) {
        Vec2i got = map->WorldToCell(c.world);
        EXPECT_EQ(got, c.cell) << c.world.x << "," << c.world.y << " gave " << got.x << "," << got.y;
    }
}

TEST_F(TilemapTest, OffsetScaledGridKeepsBordersInTheCellAboveOrRight) {
    // Cells of 0.64 × 2 = 1.28 world units, grid origin at (-5.76, -5.76): a 9 × 9 board centred on 0.
    Tilemap* map = Map({-5.76f, -5.76f, 0}, {0.64f, 0.64f}, {2, 2, 1});
    // Worked in cells from the origin: (-4.48 + 5.76) / 1.28 = 1, exactly on a border, so it must
    // give 1 even if floating point lands just under it. Likewise (5.76 + 5.76) / 1.28 = 9, one
    // past the board's last cell, 8.
    const CellCase cases[] = {
        {{-5.76f, -5.76f}, {0, 0}}, {{-4.48f, -5.76f}, {1, 0}}, {{0, 0}, {4, 4}},
        {{5.75f, 5.75f}, {8, 8}},   {{5.76f, 5.76f}, {9, 9}},   {{-5.77f, 0}, {-1, 4}},
    };
    for (auto& c : cases) {
        Vec2i got = map->WorldToCell(c.world);
        EXPECT_EQ(got, c.cell) << c.world.x << "," << c.world.y << " gave " << got.x << "," << got.y;
    }
    // The round trip holds outside the board and for negative cells too, as the grid has no
    // bounds.
    for (int x = -3; x <= 10; ++x)
        for (int y : {-2, 0, 7}) EXPECT_EQ(map->WorldToCell(map->CellToWorld({x, y})), (Vec2i{x, y}));
    // CellToWorld gives the middle of a cell, not its corner: -5.76 + 4.5 × 1.28 = 0.
    Vec2 c = map->CellToWorld({4, 4});
    EXPECT_NEAR(c.x, 0, 1e-4);
    EXPECT_NEAR(c.y, 0, 1e-4);
}

TEST_F(TilemapTest, SetGetAndClearTiles) {
    Tilemap* map = Map({0, 0, 0}, {1, 1});
    map->SetTile({-3, 2}, "Board/mine");
    map->SetTile({0, 0}, "Board/flag");
    EXPECT_EQ(map->GetTile({-3, 2}), "Board/mine");
    // The same numbers swapped, so mixing up x and y in the lookup would show.
    EXPECT_TRUE(map->GetTile({2, -3}).empty());
    EXPECT_EQ(map->TileCount(), 2u);
    // An empty name removes the tile rather than storing an empty one.
    map->SetTile({0, 0}, "");
    EXPECT_FALSE(map->HasTile({0, 0}));
    map->ClearAllTiles();
    EXPECT_EQ(map->TileCount(), 0u);
}

TEST_F(TilemapTest, NeighbouringTilesMeetWithoutGapsOnScreen) {
    RecordingRenderer r;
    engine->SetRenderer(&r);
    // On a screen 720 pixels high this gives 720 / 7.4, about 97.3 pixels per unit, so a cell 0.33
    // wide covers about 32.1 pixels and its edges fall between pixels.
    NewNode("cam")->AddComponent<Camera>()->orthographicSize = 3.7f;  // a scale that is not whole pixels
    Tilemap* map = Map({-1.3f, -0.9f, 0}, {0.33f, 0.41f});
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 4; ++y) map->SetTile({x, y}, "Desktop/start_logo");
    engine->Draw(true);
    std::vector<Rect> tiles;
    for (auto& op : r.ops)
        if (op.kind == RecordingRenderer::Op::Texture) tiles.push_back(op.rect);
    ASSERT_EQ(tiles.size(), 24u);
    // Every right edge is some other tile's left edge or the grid's outer edge; areas add up exactly.
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9, area = 0;
    for (auto& t : tiles) {
        minX = std::min(minX, t.x), maxX = std::max(maxX, t.Right());
        minY = std::min(minY, t.y), maxY = std::max(maxY, t.Bottom());
        area += t.w * t.h;
    }
    // A gap between tiles would make the sum smaller than the box around them, and an overlap
    // would make it larger.
    EXPECT_FLOAT_EQ(area, (maxX - minX) * (maxY - minY));
    // The renderer is a local of this test, so the engine must let go of its pointer before it is
    // destroyed.
    engine->SetRenderer(nullptr);
}

// A changed tile is drawn again where it changed only: the tiles around it still draw their edges there, so
// the frame is the same as one drawn whole. Grids whose edges fall between pixels, changed tiles inside
// and on the border.
struct RedrawCase {
    float cameraSize;
    Vec3 at;
    Vec2 cell;
};

class TilemapRedrawTest : public OffscreenFixture, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(TilemapRedrawTest, AChangedTileLeavesTheFrameAsAWholeRedrawDrawsIt) {
    const RedrawCase& c = GetParam();
    // Switched on before the first draw, so that the fault count read at the end covers all the
    // draws below.
    engine->SetCheckingRedraw(true);
    NewNode("cam")->AddComponent<Camera>()->orthographicSize = c.cameraSize;
    Node* n = NewNode("map");
    n->SetLocalPosition(c.at);
    auto* map = n->AddComponent<Tilemap>();
    map->cellSize = c.cell;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y) map->SetTile({x, y}, (x + y) % 2 ? "Block/cell_light" : "Block/cell_dark");
    engine->Draw(true);
    // On the 7 × 5 grid these are an inner tile, two opposite corners and a tile on the edge of
    // the last row.
    for (Vec2i changed : {Vec2i{3, 2}, Vec2i{0, 0}, Vec2i{6, 4}, Vec2i{2, 4}}) {
        map->SetTile(changed, "");
        // Drawing between the two changes makes removal and replacement separate redraws; without
        // it the empty cell would never be on screen.
        ASSERT_TRUE(engine->Draw());
        map->SetTile(changed, "Block/block");
        ASSERT_TRUE(engine->Draw());
    }
    EXPECT_EQ(engine->RedrawFaults(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Grids, TilemapRedrawTest,
                         ::testing::Values(RedrawCase{3.7f, {-1.3f, -0.9f, 0}, {0.33f, 0.41f}},
                                           RedrawCase{2.9f, {-1.71f, -1.13f, 0}, {0.37f, 0.29f}},
                                           RedrawCase{5, {-2, -1.5f, 0}, {0.5f, 0.5f}}));

TEST_F(TilemapTest, WorldObjectsDrawBySortingOrderThenFartherFirst) {
    RecordingRenderer r;
    engine->SetRenderer(&r);
    NewNode("cam")->AddComponent<Camera>()->orthographicSize = 360;
    // The tag goes into the red channel with green and blue at 0, which is how the recorded fills
    // are matched to their sprites below.
    auto add = [&](const char* name, uint8_t tag, int order, float z) {
        Node* n = NewNode(name);
        n->SetLocalPosition({0, 0, z});
        auto* s = n->AddComponent<SpriteRenderer>();
        s->size = {10, 10};
        s->color = {tag, 0, 0, 255};
        s->sortingOrder = order;
    };
    add("top", 1, 5, 10);
    add("near", 2, 0, -5);
    add("far", 3, 0, 5);
    add("same", 4, 0, -5);  // same order and z as "near": tree order
    engine->Draw(true);
    std::vector<int> tags;
    for (auto& op : r.ops)
        if (op.kind == RecordingRenderer::Op::Fill && op.color.g == 0 && op.color.b == 0 && op.color.r < 5)
            tags.push_back(op.color.r);
    // The sorting order decides first, so "top" (1) comes last although its z is the greatest.
    // Among those of order 0, "far" (3) at z 5 goes before "near" (2) and "same" (4) at z -5.
    EXPECT_EQ(tags, (std::vector<int>{3, 2, 4, 1}));
    engine->SetRenderer(nullptr);
}

// A group drawn in several parts of one frame keeps its drawables' order and places for the next part, but
// one moved between the parts is drawn where it went.
TEST_F(TilemapTest, AGroupDrawnAgainInTheSamePassDrawsWhatMovedWhereItWent) {
    RecordingRenderer r;
    engine->SetRenderer(&r);
    NewNode("cam")->AddComponent<Camera>()->orthographicSize = 360;
    Node* group = NewNode("group");
    Node* sprite = NewNode("sprite", group);
    auto* s = sprite->AddComponent<SpriteRenderer>();
    s->size = {10, 10};
    s->color = {7, 0, 0, 255};
    const Rect screen{0, 0, 1280, 720};
    // Empties the record first, so each call returns only the rectangles of its own draw.
    auto drawn = [&] {
        r.ops.clear();
        WorldView::DrawGroup(*group, r, 1, screen);
        return r.FillsOf(s->color);
    };
    // Lives until the end of the test, so all the draws below fall within one pass, where places
    // may be reused.
    WorldTransform::Pass pass;
    const std::vector<Rect> first = drawn();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(drawn(), first);
    sprite->SetLocalPosition({100, -50, 0});
    const std::vector<Rect> moved = drawn();
    ASSERT_EQ(moved.size(), 1u);
    // An orthographic size of 360 shows 720 units on 720 pixels, one pixel per unit. World y grows
    // upwards, so moving by -50 puts the sprite 50 pixels further down.
    EXPECT_FLOAT_EQ(moved[0].x, first[0].x + 100);
    EXPECT_FLOAT_EQ(moved[0].y, first[0].y + 50);
    // The remembered rectangle must follow the move as well, not keep the place of the first draw.
    ASSERT_TRUE(s->LastDrawn());
    EXPECT_EQ(*s->LastDrawn(), moved[0]);
    engine->SetRenderer(nullptr);
}

}  // namespace
