// Proves the block puzzle's tuning: a seeded greedy player plays each difficulty profile headless (the
// rules only, no scene) and the median number of rounds it survives is printed per profile.
//   build/release/bench/BlockTuningBot [games per profile, default 500] [seed, default 20261224]
// Nothing is asserted; the aim is at least 15 rounds on the first profile and fewer on each later one.
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "minigames/block_puzzle/BlockSet.h"
#include "minigames/block_puzzle/ConfigBlockSet.h"
#include "minigames/block_puzzle/GameDifficulty.h"
#include "minigames/block_puzzle/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/resources/Resources.h"

using namespace MiniGame::Block;

namespace {

struct Piece {
    BlockShape shape{};
    bool placed = false;
};

// One greedy move: the piece and anchor that score most now; among equals the one that leaves the
// fewest occupied cells, then the fewest empty cells cut off from every other empty cell.
struct Move {
    int piece = -1, x = 0, y = 0;
    long long key = 0;
};

int IsolatedHoles(const BoardCells& b) {
    int holes = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            if (b[x][y]) continue;
            bool open = false;
            const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
            for (int k = 0; k < 4 && !open; ++k) {
                const int nx = x + dx[k], ny = y + dy[k];
                open = GameUtil::InGameArea(nx, ny) && !b[nx][ny];
            }
            holes += open ? 0 : 1;
        }
    return holes;
}

int Occupied(const BoardCells& b) {
    int n = 0;
    for (auto& col : b)
        for (bool v : col) n += v;
    return n;
}

// Places and clears on a copy; gives the points and the board after.
int Apply(BoardCells& board, int x, int y, const BlockShape& shape, int combo, int& newCombo) {
    auto points = GameUtil::GetPlacePoints(board, x, y, shape);
    for (auto& p : *points) board[p.x][p.y] = true;
    ClearResult r = GameUtil::FindFullGroups(board);
    for (auto& p : r.clearPoints) board[p.x][p.y] = false;
    newCombo = r.ClearedAnything() ? combo + 1 : 0;
    r.comboClearCount = newCombo;
    return static_cast<int>(points->size()) + GameUtil::ClearPoints(r);
}

int PlayOne(GameDifficulty& difficulty, platform::Random& rng) {
    BoardCells board{};
    Piece offer[3];
    int round = -1, combo = 0;
    auto deal = [&] {
        round += 1;
        difficulty.SetCurrentRound(round);
        for (auto& p : offer) {
            const ConfigBlockSet& c = difficulty.Rand();
            int w, h;
            p.shape = BlockSet::Prepare(c, BlockSet::RandRotation(rng), w, h);
            p.placed = false;
        }
    };
    deal();
    for (int placements = 0; round < 5000; ++placements) {
        Move best;
        bool found = false;
        for (int i = 0; i < 3; ++i) {
            if (offer[i].placed) continue;
            for (int x = 0; x < 9; ++x)
                for (int y = 0; y < 9; ++y) {
                    if (!GameUtil::CanPlace(board, x, y, offer[i].shape)) continue;
                    BoardCells after = board;
                    int c;
                    const int pts = Apply(after, x, y, offer[i].shape, combo, c);
                    const long long key = pts * 100000LL - Occupied(after) * 100LL - IsolatedHoles(after);
                    if (!found || key > best.key) {
                        best = {i, x, y, key};
                        found = true;
                    }
                }
        }
        if (!found) return round;  // nothing on offer fits: lost during this round
        int c;
        Apply(board, best.x, best.y, offer[best.piece].shape, combo, c);
        combo = c;
        offer[best.piece].placed = true;
        if (offer[0].placed && offer[1].placed && offer[2].placed) deal();
    }
    return round;
}

}  // namespace

int main(int argc, char** argv) {
    // Plain numbers only: the benchmark runner passes its own "--benchmark_..." options to every program.
    std::vector<const char*> numbers;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-') numbers.push_back(argv[i]);
    const int games = numbers.size() > 0 ? std::max(1, std::atoi(numbers[0])) : 500;
    const unsigned long long seed = numbers.size() > 1 ? std::strtoull(numbers[1], nullptr, 10) : 20261224ULL;
    platform::Log::SetQuiet(true);
    platform::Resources::SetRoot(SITTER_BUILD_ASSETS);

    std::vector<std::optional<ConfigBlockSet>> catalogue;
    for (int i = 0;; ++i) {
        std::vector<std::string> missing;
        auto c = ConfigBlockSet::Load(i, missing);
        if (!c) break;
        catalogue.push_back(c);
    }
    std::vector<std::string> errors;
    GameDynamicDifficultyData profiles =
        GameDynamicDifficultyData::Load("Config/BlockDifficulty/Profiles", errors);
    for (auto& e : errors) fmt::print("data fault: {}\n", e);
    const int profileCount = static_cast<int>(profiles.difficulty.size());

    GameDifficulty difficulty;
    platform::Random rng(seed);
    difficulty.random = &rng;
    difficulty.SetData(catalogue, profiles);
    fmt::print("{} shapes, {} profiles, {} games per profile, seed {}\n", catalogue.size(), profileCount,
               games, seed);
    fmt::print("profile  median  mean   p10  p90  (rounds survived by the greedy bot)\n");
    for (int p = 0; p < profileCount; ++p) {
        difficulty.historyPlayCount = p;
        std::vector<int> rounds;
        for (int g = 0; g < games; ++g) {
            difficulty.Init();
            rounds.push_back(PlayOne(difficulty, rng));
        }
        std::sort(rounds.begin(), rounds.end());
        double mean = 0;
        for (int r : rounds) mean += r;
        mean /= rounds.size();
        const auto at = [&](double q) { return rounds[static_cast<size_t>(q * (rounds.size() - 1))]; };
        fmt::print("{:7}  {:6}  {:5.1f}  {:3}  {:3}\n", p, at(0.5), mean, at(0.1), at(0.9));
    }
    return 0;
}
