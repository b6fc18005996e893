/*
 * Holds a piece's shape and shows it by switching cell nodes on and off. Shapes come from the
 * catalogue through ApplyConfig, from another piece or from the tutorial, and each of these ways
 * goes through ShowBlocks. The cell nodes are looked up once, by Awake or by an earlier call that
 * needs them.
 */
#include "minigames/block_puzzle/BlockSet.h"

#include "minigames/block_puzzle/FTUEData.h"
#include "minigames/block_puzzle/GameDifficulty.h"
#include "platform/app/Engine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/twod/SpriteRenderer.h"

namespace MiniGame::Block {

template <class V>
void BlockSet::Fields(V& v) {
    v("spriteSortingOrder", spriteSortingOrder);
}

DEFINE_TEMPLATE_FIELDS(BlockSet);

void BlockSet::Awake() {
    BindCells();
}

void BlockSet::BindCells() {
    // A piece whose node starts hidden (the highlight) is given its shape before it is ever shown: its
    // cells must be known by then, not only from its first activation on.
    if (cellsBound_) return;
    platform::Node* node = GetNode();
    // Without a node cellsBound_ stays false, so a later call tries again.
    if (!node) return;
    cellsBound_ = true;
    for (size_t y = 0; y < 5 && y < node->ChildCount(); ++y) {
        platform::Node* line = node->Child(y);
        // Children are ordered by line y and then x, while cells_ is indexed [x][y]. Absent
        // children leave null entries, which the show and hide loops skip.
        for (size_t x = 0; x < 5 && x < line->ChildCount(); ++x) cells_[x][y] = line->Child(x);
    }
    sprites_ = node->GetComponentsInChildren<platform::SpriteRenderer>(true);
    if (spriteSortingOrder != 0)
        for (auto* s : sprites_) s->SetSortingOrder(spriteSortingOrder);
}

void BlockSet::SetCanPlaceToAnywhere(bool value) {
    canPlaceToAnywhere_ = value;
    SetDark(!value);
}

// Centring comes second because it is not symmetrical: a two-cell span centred on columns 1 and 2
// would be mirrored to 2 and 3.
BlockShape BlockSet::Prepare(const ConfigBlockSet& config, int mirroring, int& w, int& h) {
    BlockShape shape = config.ToShape();
    BlockShapeOps::ApplyRotation(shape, mirroring);
    BlockShapeOps::ResetDataToCenter(shape, w, h);
    return shape;
}

int BlockSet::RandRotation(platform::Random& random) {
    return random.Range(0, 4);
}

void BlockSet::ApplyConfig(const ConfigBlockSet& config, int mirroring) {
    currentConfig = config;
    int w = 0, h = 0;
    data = Prepare(config, mirroring, w, h);
    width = w;
    height = h;
    ShowBlocks();
    totalBlock = BlockShapeOps::CountBlocks(data);
}

void BlockSet::Rand() {
    GameDifficulty* d = GameDifficulty::Instance;
    // Without a difficulty the piece keeps its present shape.
    if (!d) return;
    const ConfigBlockSet& config = d->Rand();
    ApplyConfig(config, RandRotation(d->Rng()));
}

void BlockSet::SetDefaultConfig() {
    GameDifficulty* d = GameDifficulty::Instance;
    if (!d) return;
    const ConfigBlockSet& config = d->GetDefaultBlockSet();
    ApplyConfig(config, RandRotation(d->Rng()));
}

void BlockSet::HideBlocks() {
    BindCells();
    for (auto& col : cells_)
        for (platform::Node* c : col)
            if (c) c->SetActive(false);
}

void BlockSet::ShowBlocks() {
    // Cells of the previous shape would otherwise stay visible.
    HideBlocks();
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (data[x][y] && cells_[x][y]) cells_[x][y]->SetActive(true);
    // A newly shown shape starts bright, so SetCanPlaceToAnywhere(false) has to follow this call:
    // made earlier, its mark would remain but its darkening would be lost.
    SetDark(false);
}

void BlockSet::SetDark(bool dark) {
    BindCells();
    const platform::Color c =
        dark ? platform::Color{128, 128, 128, 255} : platform::Color{255, 255, 255, 255};
    for (auto* s : sprites_) s->SetColor(c);
}

void BlockSet::CopyBlockSet(const BlockSet& other) {
    data = other.data;
    width = other.width;
    height = other.height;
    ShowBlocks();
}

void BlockSet::SetDataFTUE(const FTUEBlockSetData& shape) {
    data = shape.ToShape();
    ShowBlocks();
}

REGISTER_COMPONENT(BlockSet, BlockSet) {}

}  // namespace MiniGame::Block
