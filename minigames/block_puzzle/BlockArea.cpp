/*
 * Keeps the 9 by 9 puzzle board: an occupancy flag per cell, and the block picture placed on that
 * cell's anchor. Awake collects the anchors from the nine sub-areas and loads the templates, so it
 * must run before pictures can be made. Placing and removing go through PlaceBlock and
 * RemoveBlock, which keep flags and pictures in step.
 */
#include "minigames/block_puzzle/BlockArea.h"

#include "foundation/SceneNodeUtil.h"
#include "minigames/block_puzzle/FTUEData.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"

namespace MiniGame::Block {
namespace {
constexpr const char* kBlockTemplate = "Prefabs/Block/Block";
constexpr const char* kFlashTemplate = "Prefabs/Block/ClearFlash";
}  // namespace

template <class V>
void BlockArea::Fields(V& v) {
    std::vector<BlockSubArea*> areas(blockSubAreas.begin(), blockSubAreas.end());
    v("blockSubAreas", areas);
    // The visitor works on a copy, so values read are copied back; a shorter list leaves the
    // remaining slots as they were.
    if constexpr (V::kReads)
        for (size_t i = 0; i < areas.size() && i < blockSubAreas.size(); ++i) blockSubAreas[i] = areas[i];
}

DEFINE_TEMPLATE_FIELDS(BlockArea);

void BlockArea::Awake() {
    // Initialised before the loop below takes their grids.
    for (BlockSubArea* s : blockSubAreas)
        if (s) s->Init();
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            // Cell (7, 4) lies in sub-area 7/3 + 3*(4/3) = 5, at its local cell (1, 1).
            BlockSubArea* s = blockSubAreas[x / 3 + 3 * (y / 3)];
            grids[x][y] = s ? s->grids[x % 3][y % 3] : nullptr;
        }
    std::string why;
    blockTemplate_ = platform::Templates::Load(kBlockTemplate, &why);
    if (!blockTemplate_) platform::Log::Error(std::string("can't load the block picture ") + kBlockTemplate);
    flashTemplate_ = platform::Templates::Load(kFlashTemplate, &why);
}

void BlockArea::PlaceBlock(int x, int y) {
    if (!GameUtil::InGameArea(x, y)) return;
    // Set before the picture is made: a missing anchor or template still leaves the cell occupied
    // for the game's rules.
    blockPlaced[x][y] = true;
    Grid* anchor = grids[x][y];
    if (!anchor || !blockTemplate_) return;
    platform::Node* node = platform::Templates::Instantiate(blockTemplate_, anchor->GetNode());
    if (!node) return;
    node->SetLocalPosition({0, 0, 0});
    blocks[x][y] = node->GetComponent<Block>();
}

void BlockArea::RemoveBlock(int x, int y) {
    if (!GameUtil::InGameArea(x, y)) return;
    blockPlaced[x][y] = false;
    // The reference may be empty, as for a cell that never got a picture.
    if (Block* b = blocks[x][y].Get()) b->GetNode()->Destroy();
    blocks[x][y] = {};
}

void BlockArea::Reset() {
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) RemoveBlock(x, y);
}

ClearResult BlockArea::CheckBlockClear() {
    ClearResult result = GameUtil::FindFullGroups(blockPlaced);
    for (const Vector2Int& p : result.clearPoints) {
        // A point listed twice is skipped the second time, since RemoveBlock has cleared its flag;
        // it glows once.
        if (!blockPlaced[p.x][p.y]) continue;
        RemoveBlock(p);
        // The glow only shows the clear; it is no block and the board does not track it.
        if (Grid* anchor = grids[p.x][p.y]; anchor && flashTemplate_)
            platform::Templates::Instantiate(flashTemplate_, anchor->GetNode());
    }
    return result;
}

void BlockArea::SetAreaFTUE(const FTUEGameAreaData& area) {
    // Old blocks go first, because PlaceBlock would overwrite their references without destroying
    // the pictures.
    Reset();
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (area.Cell(x, y)) PlaceBlock(x, y);
}

int BlockArea::PlacedCount() const {
    // Counts flags, so occupied cells without a picture are included.
    int n = 0;
    for (auto& col : blockPlaced)
        for (bool b : col) n += b ? 1 : 0;
    return n;
}

REGISTER_COMPONENT(BlockArea, BlockArea) {}

}  // namespace MiniGame::Block
