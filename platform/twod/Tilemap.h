#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/twod/WorldDrawable.h"

namespace platform {

// A cell of a tile map: column x, row y (rows count upwards, like world y).
struct Vec2i {
    int x = 0, y = 0;
    friend bool operator==(Vec2i, Vec2i) = default;
};

// A grid of sprites on a scene object. Cell (0, 0) has its lower-left corner at the node's world
// position; cell (x, y) covers [x, x + 1) × [y, y + 1) cell sizes from there, in world units.
class Tilemap : public WorldDrawable {
public:
    Vec2 cellSize{1, 1};  // world units before the node's scale
    Color color{255, 255, 255, 255};

    // Puts a sprite ("Atlas/name") in the cell; an empty reference clears the cell.
    void SetTile(Vec2i cell, std::string sprite);
    // The cell's sprite reference, empty when the cell holds none.
    const std::string& GetTile(Vec2i cell) const;
    bool HasTile(Vec2i cell) const { return tiles_.contains(Key(cell)); }
    void ClearAllTiles();
    size_t TileCount() const { return tiles_.size(); }

    // The cell that holds a world point (points on a border belong to the cell above or to the right).
    Vec2i WorldToCell(Vec2 world) const;
    // The world point at the centre of the cell.
    Vec2 CellToWorld(Vec2i cell) const;

    void DrawWorld(const WorldDrawContext& ctx) override;
    // The box around its tiles.
    bool WorldBounds(Vec2& min, Vec2& max) const override;
    void Read(TemplateReader& r) override;
    void Write(TemplateWriter& w) const override;
    void Describe(nlohmann::json& out) const override;

private:
    static uint64_t Key(Vec2i c) { return (uint64_t(uint32_t(c.x)) << 32) | uint32_t(c.y); }
    static Vec2i FromKey(uint64_t k) { return {int(int32_t(uint32_t(k >> 32))), int(int32_t(uint32_t(k)))}; }
    // World origin and world size of one cell.
    void Grid(Vec2& origin, Vec2& cell) const;
    // A cell's tile changed: only that cell is drawn again.
    void MarkCell(Vec2i cell) const;
    std::unordered_map<uint64_t, std::string> tiles_;
};

}  // namespace platform
