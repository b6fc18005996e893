/*
 * Keeps a sparse grid of sprite references in a hash map and draws each as one cell of world
 * space. Key packs a cell's column and row into 64 bits, and Grid turns the node's position and
 * scale into an origin and a cell size, on which point lookup, bounds, marking and drawing rest.
 * Setting a tile marks just its cell for redrawing, while clearing marks the component as a whole.
 * Read and Write carry the tiles from and to a template as a list.
 */
#include "platform/twod/Tilemap.h"

#include "platform/input/Camera.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/input/WorldTransform.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/resources/Template.h"

namespace platform {

void Tilemap::SetTile(Vec2i cell, std::string sprite) {
    uint64_t k = Key(cell);
    auto it = tiles_.find(k);
    if (sprite.empty()) {
        // Clearing an empty cell, or setting the sprite it already holds, returns early so that
        // nothing is redrawn for it.
        if (it == tiles_.end()) return;
        tiles_.erase(it);
    } else {
        if (it != tiles_.end() && it->second == sprite) return;
        tiles_[k] = std::move(sprite);
    }
    MarkCell(cell);
}

void Tilemap::MarkCell(Vec2i c) const {
    Vec2 origin, cell;
    Grid(origin, cell);
    // With the origin at (10, 0) and cells 2 wide and high, cell (3, 1) covers (16, 2) to (18, 4).
    const Vec2 lo{origin.x + float(c.x) * cell.x, origin.y + float(c.y) * cell.y};
    MarkDirtyWorld(lo, {lo.x + cell.x, lo.y + cell.y});
}

bool Tilemap::WorldBounds(Vec2& min, Vec2& max) const {
    if (tiles_.empty()) return false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The first tile replaces the zeros, which would otherwise pull cell (0, 0) into a box that
    // may lie far from it.
    bool first = true;
    for (auto& [key, ref] : tiles_) {
        const Vec2i c = FromKey(key);
        x0 = first ? c.x : std::min(x0, c.x);
        y0 = first ? c.y : std::min(y0, c.y);
        x1 = first ? c.x : std::max(x1, c.x);
        y1 = first ? c.y : std::max(y1, c.y);
        first = false;
    }
    Vec2 origin, cell;
    Grid(origin, cell);
    const Vec2 a{origin.x + float(x0) * cell.x, origin.y + float(y0) * cell.y};
    // The far edge is one cell past the last index, because a cell's index names its lower corner.
    const Vec2 b{origin.x + float(x1 + 1) * cell.x, origin.y + float(y1 + 1) * cell.y};
    // A negative node scale makes the cell size negative and swaps the corners, so they are put in
    // order again.
    min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    max = {std::max(a.x, b.x), std::max(a.y, b.y)};
    return true;
}

const std::string& Tilemap::GetTile(Vec2i cell) const {
    // The result is a reference, so a missing tile needs an empty string that outlives the call.
    static const std::string none;
    auto it = tiles_.find(Key(cell));
    return it == tiles_.end() ? none : it->second;
}

void Tilemap::ClearAllTiles() {
    if (tiles_.empty()) return;
    tiles_.clear();
    MarkDirty();
}

void Tilemap::Grid(Vec2& origin, Vec2& cell) const {
    Vec3 p = WorldTransform::Position(*GetNode());
    Vec2 k = WorldTransform::Scale(*GetNode());
    origin = {p.x, p.y};
    cell = {cellSize.x * k.x, cellSize.y * k.y};
}

Vec2i Tilemap::WorldToCell(Vec2 world) const {
    Vec2 origin, cell;
    Grid(origin, cell);
    // A zero scale on either axis leaves nothing to divide by; such a point reads as cell (0, 0).
    if (cell.x == 0 || cell.y == 0) return {};
    // Whole cells are counted in double so that points on a border land in the cell they start.
    auto index = [](double v, double o, double c) {
        // As floats, 0.7 over a cell of 0.1 comes to about 6.9999998, which floor alone would put
        // in cell 6; the snap makes it 7.
        double t = (v - o) / c;
        double r = std::round(t);
        if (std::abs(t - r) < 1e-4) t = r;  // float noise at a border
        // Floor, not truncation, so that -0.5 falls in cell -1 instead of sharing cell 0 with 0.5.
        return int(std::floor(t));
    };
    return {index(world.x, origin.x, cell.x), index(world.y, origin.y, cell.y)};
}

Vec2 Tilemap::CellToWorld(Vec2i c) const {
    Vec2 origin, cell;
    Grid(origin, cell);
    return {origin.x + (float(c.x) + 0.5f) * cell.x, origin.y + (float(c.y) + 0.5f) * cell.y};
}

void Tilemap::DrawWorld(const WorldDrawContext& ctx) {
    Color tint = color.WithAlpha(ctx.alpha);
    if (tint.a == 0 || tiles_.empty()) return;
    Vec2 origin, cell;
    Grid(origin, cell);
    for (auto& [key, ref] : tiles_) {
        Vec2i c = FromKey(key);
        Vec2 lo{origin.x + float(c.x) * cell.x, origin.y + float(c.y) * cell.y};
        // Neighbouring cells pass the same border position and so round it to the same pixel.
        Rect dst = ctx.ToPixels(lo, {lo.x + cell.x, lo.y + cell.y});
        if (dst.w <= 0 || dst.h <= 0) continue;
        if (dst.Right() < 0 || dst.Bottom() < 0 || dst.x > ctx.screen.x || dst.y > ctx.screen.y) continue;
        // A tile wholly outside the part being drawn (give or take the pixel drawing may touch) shows nothing.
        if (const Rect seen = dst.Inset(-1).Intersect(ctx.clip); seen.w <= 0 || seen.h <= 0) continue;
        const Sprite* s = SpriteAtlas::Find(ctx.renderer, ref);
        if (s && s->texture) ctx.renderer.DrawTexture(*s->texture, s->source, dst, tint);
    }
}

void Tilemap::Read(TemplateReader& r) {
    r.Get("cellSize", cellSize);
    r.Get("color", color);
    r.Get("sortingOrder", sortingOrder);
    if (cellSize.x <= 0 || cellSize.y <= 0) r.Fail("cellSize must be above 0");
    // Optional starting tiles: [[x, y, "Atlas/name"], ...].
    if (auto tiles = r.Fields().find("tiles"); tiles != r.Fields().end()) {
        if (!tiles->is_array()) return r.Fail("'tiles' is not a list");
        for (auto& t : *tiles) {
            if (!t.is_array() || t.size() != 3 || !t[0].is_number_integer() || !t[1].is_number_integer() ||
                !t[2].is_string()) {
                r.Fail("each of 'tiles' must be [x, y, \"Atlas/name\"]");
                return;
            }
            // Starting tiles go straight into the map without marking cells; a cell listed twice
            // keeps its last sprite.
            tiles_[Key({t[0].get<int>(), t[1].get<int>()})] = t[2].get<std::string>();
        }
    }
}

void Tilemap::Write(TemplateWriter& w) const {
    w.Set("cellSize", cellSize);
    w.Set("color", color);
    w.Set("sortingOrder", sortingOrder);
    // In cell order, so that the same tiles always write the same list.
    std::vector<std::pair<Vec2i, const std::string*>> cells;
    // The pointers refer to strings inside tiles_, which must not change until the list is
    // written.
    for (auto& [key, sprite] : tiles_) cells.push_back({FromKey(key), &sprite});
    // The hash map has no useful order, so rows come first and then columns: (5, 0) is written
    // before (0, 1).
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return a.first.y != b.first.y ? a.first.y < b.first.y : a.first.x < b.first.x;
    });
    nlohmann::json tiles = nlohmann::json::array();
    for (auto& [cell, sprite] : cells) tiles.push_back({cell.x, cell.y, *sprite});
    w.Fields()["tiles"] = std::move(tiles);
}

void Tilemap::Describe(nlohmann::json& out) const {
    out["tiles"] = tiles_.size();
    // One cell's size on screen, in pixels.
    if (const Camera* cam = Camera::Main()) {
        Vec2 origin, cell;
        Grid(origin, cell);
        Vec2 a = cam->WorldToScreen(origin), b = cam->WorldToScreen({origin.x + cell.x, origin.y + cell.y});
        out["cellScreen"] = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
}

REGISTER_COMPONENT(Tilemap, Tilemap) {}

}  // namespace platform
