/*
 * Mirrors, centres and counts the cells of a 5 by 5 piece matrix, keeping no state between calls.
 * BlockSet applies the mirroring first and the centring after it, which also yields the extents.
 */
#include "minigames/block_puzzle/BlockShape.h"

#include <utility>

namespace MiniGame::Block::BlockShapeOps {
namespace {
constexpr int N = GameConst::BlockSetConfigColRowCount;

// floor(a / 2) for negative a too.
int FloorHalf(int a) {
    // Plain division would turn -3 into -1; this gives -(4 / 2) = -2.
    return a >= 0 ? a / 2 : -((-a + 1) / 2);
}
}  // namespace

void SwapDataX(BlockShape& data) {
    // Stopping at N / 2 swaps each pair once, where the full range would swap them back; the
    // middle row stays.
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N / 2; ++y) std::swap(data[x][y], data[x][N - 1 - y]);
}

void SwapDataY(BlockShape& data) {
    for (int x = 0; x < N / 2; ++x)
        for (int y = 0; y < N; ++y) std::swap(data[x][y], data[N - 1 - x][y]);
}

void ApplyRotation(BlockShape& data, int outcome) {
    switch (outcome) {
        case 1:
            SwapDataX(data);
            break;
        case 2:
            SwapDataY(data);
            break;
        case 3:
            SwapDataX(data);
            SwapDataY(data);
            break;
        default:
            break;
    }
}

void ResetDataToCenter(BlockShape& data, int& width, int& height) {
    int minX = N - 1, minY = N - 1, maxX = 0, maxY = 0;
    bool any = false;
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) {
            if (!data[x][y]) continue;
            any = true;
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
        }
    if (!any) {
        // The bounds still hold their starting values here and would give an extent of 0 - 4 + 1 =
        // -3.
        width = height = 0;
        return;
    }
    // Columns 3 and 4 give 4 - 4 - 3 = -3, a shift of -2, and land on 1 and 2, just as columns 0
    // and 1 do with a shift of 1.
    const int sx = FloorHalf(N - 1 - maxX - minX);
    const int sy = FloorHalf(N - 1 - maxY - minY);
    // Shifting in place could overwrite cells not yet read.
    BlockShape moved{};
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y)
            if (data[x][y]) moved[x + sx][y + sy] = true;
    data = moved;
    width = maxX - minX + 1;
    height = maxY - minY + 1;
}

int CountBlocks(const BlockShape& data) {
    int n = 0;
    for (auto& col : data)
        for (bool b : col) n += b ? 1 : 0;
    return n;
}

}  // namespace MiniGame::Block::BlockShapeOps
