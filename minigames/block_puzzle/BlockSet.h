#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "minigames/block_puzzle/BlockShape.h"
#include "minigames/block_puzzle/ConfigBlockSet.h"
#include "platform/core/Component.h"

namespace platform {
class Random;
class SpriteRenderer;
}  // namespace platform

namespace MiniGame::Block {

struct FTUEBlockSetData;

// One piece: a shape in a 5 by 5 matrix and the pictures of its cells (child x of line child y).
class BlockSet : public platform::Component {
public:
    BlockShape data{};
    std::int32_t spriteSortingOrder = 0;  // designer-set; 0 keeps the pictures' own order
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t totalBlock = 0;
    std::optional<ConfigBlockSet> currentConfig;

    bool canPlaceToAnywhere() const { return canPlaceToAnywhere_; }
    // Stores the mark and darkens a piece that fits nowhere.
    void SetCanPlaceToAnywhere(bool value);
    // Stores the mark and leaves the colour alone (the tutorial's piece).
    void SetCanPlaceToAnywhereQuiet(bool value) { canPlaceToAnywhere_ = value; }

    // A new shape drawn by the difficulty, mirrored at random and centred.
    void Rand();
    // The catalogue's first shape.
    void SetDefaultConfig();
    // Gives the piece this configured shape with mirroring outcome 0..3 (see BlockShapeOps).
    void ApplyConfig(const ConfigBlockSet& config, int mirroring);
    void ShowBlocks();
    void HideBlocks();
    void Reset() { HideBlocks(); }
    void SetDark(bool dark);
    // Takes the other piece's shape and extents and shows it; nothing else.
    void CopyBlockSet(const BlockSet& other);
    // A tutorial shape, used as laid out.
    void SetDataFTUE(const FTUEBlockSetData& shape);

    // The shape a configured one becomes with a mirroring outcome: mirrored, then centred.
    static BlockShape Prepare(const ConfigBlockSet& config, int mirroring, int& width, int& height);
    // A uniform mirroring outcome 0..3.
    static int RandRotation(platform::Random& random);

    size_t SpriteCount() const { return sprites_.size(); }

    TEMPLATE_FIELDS;

protected:
    void Awake() override;

private:
    // Finds the cell pictures among the children, once.
    void BindCells();
    bool cellsBound_ = false;
    bool canPlaceToAnywhere_ = true;
    std::array<std::array<platform::Node*, 5>, 5> cells_{};  // [x][y]
    std::vector<platform::SpriteRenderer*> sprites_;
};

}  // namespace MiniGame::Block
