/*
 * Draws puzzle shapes by weight, with weights that depend on how many games were lost and on the
 * round being played. Init loads the catalogue and profiles once and selects a profile from the
 * stored loss count; SetCurrentRound then points at the weights of one stretch, and Rand draws
 * from them. That order matters, since Rand returns a default shape while no weights are selected.
 * CheckData mends the data first, and drawing relies on it: at least one shape, one profile, one
 * stretch per profile, and no weight on an empty entry.
 */
#include "minigames/block_puzzle/GameDifficulty.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <limits>

#include <algorithm>
#include <climits>

#include "desk/GameContext.h"
#include "minigames/block_puzzle/BlockConfigGlobal.h"
#include "platform/core/Random.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentFields.h"
#include "platform/resources/Template.h"
#include "platform/services/Prefs.h"

// Index of this file:
// [SECTION] Fields and lifecycle
// [SECTION] Loading the catalogue and profiles
// [SECTION] Rounds
// [SECTION] Picking shapes
// [SECTION] Play count

namespace MiniGame::Block {
namespace {
constexpr const char* kHistoryKey = "HistoryPlayCount";

// The last resort when the catalogue offers nothing: one cell at the centre, (2, 2). It is a
// static, so returned references stay valid.
const ConfigBlockSet& SingleCell() {
    static const ConfigBlockSet one = [] {
        ConfigBlockSet c;
        c.line2[2] = true;
        return c;
    }();
    return one;
}
}  // namespace

// [SECTION] Fields and lifecycle

template <class V>
void GameDifficulty::Fields(V& v) {
    v("dynamicDifficultyData", dynamicDifficultyDataPath);
}

DEFINE_TEMPLATE_FIELDS(GameDifficulty);

void GameDifficulty::Awake() {
    Instance = this;
    // Read before any game starts, so the first Init already sees it.
    historyPlayCount = std::max(0, platform::Prefs::GetInt(kHistoryKey, 0));
    platform::Log::Info(fmt::format("难度：历史总局数{0}", historyPlayCount));
}

void GameDifficulty::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

platform::Random& GameDifficulty::Rng() {
    return random ? *random : GameContext::Rng();
}

// [SECTION] Loading the catalogue and profiles

void GameDifficulty::SetData(std::vector<std::optional<ConfigBlockSet>> catalogue,
                             GameDynamicDifficultyData profiles) {
    // The current profile and weight pointers may aim into the old data, so Init and
    // SetCurrentRound have to run before the next draw.
    configs = std::move(catalogue);
    dynamicDifficultyData = std::move(profiles);
    loaded_ = true;
    CheckData();
}

void GameDifficulty::LoadCatalogue() {
    int count = ConfigGlobal::Instance ? ConfigGlobal::Instance->totalRandSetCount : 0;
    configs.clear();
    if (count <= 0) {
        platform::Log::Error(
            fmt::format("Block shapes: the catalogue size {} is not above 0; a single cell is used", count));
    }
    // An unusable entry still takes its slot: weights are matched to shapes by index, so leaving
    // it out would shift the weights of the shapes after it.
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> why;
        configs.push_back(ConfigBlockSet::Load(i, why));
        if (!configs.back())
            platform::Log::Error(fmt::format("Block shapes: shape {} is unusable ({}); it is never offered", i,
                                             fmt::join(why, "; ")));
    }
    std::vector<std::string> errors;
    dynamicDifficultyData = GameDynamicDifficultyData::Load(dynamicDifficultyDataPath, errors);
    if (!errors.empty() && dynamicDifficultyData.difficulty.empty()) {
        // The profiles could not be read at all: one line says so and what is used instead.
        errors.back() += "; every shape is offered alike";
        dynamicDifficultyData.difficulty.push_back({{{{UniformRate()}, 0}}});
    }
    for (auto& e : errors) platform::Log::Error("Block difficulty: " + e);
    loaded_ = true;
    CheckData();
}

// A usable, an empty and another usable entry give {1, 0, 1}, so the even weights do not pick the
// empty one.
std::vector<std::int32_t> GameDifficulty::UniformRate() const {
    std::vector<std::int32_t> rate(configs.size(), 0);
    for (size_t i = 0; i < configs.size(); ++i) rate[i] = configs[i] ? 1 : 0;
    return rate;
}

void GameDifficulty::CheckData() {
    using platform::Log::Error;
    // The catalogue is mended before the profiles because UniformRate and the zeroing of weights
    // below look at which entries are usable.
    if (configs.empty()) configs.push_back(SingleCell());
    defaultIndex_ = -1;
    for (size_t i = 0; i < configs.size() && defaultIndex_ < 0; ++i)
        if (configs[i]) defaultIndex_ = static_cast<int>(i);
    if (defaultIndex_ < 0) {
        Error("Block shapes: no shape of the catalogue is usable; a single cell is used");
        configs[0] = SingleCell();
        defaultIndex_ = 0;
    }
    auto& profiles = dynamicDifficultyData.difficulty;
    if (profiles.empty()) {
        Error("Block difficulty: there is no profile; every shape is offered alike");
        profiles.push_back({{{{UniformRate()}, 0}}});
    }
    const size_t n = configs.size();
    for (size_t p = 0; p < profiles.size(); ++p) {
        auto& stretches = profiles[p].round;
        if (stretches.empty()) {
            Error(
                fmt::format("Block difficulty: profile {} has no stretch; every shape is offered alike", p));
            stretches.push_back({{UniformRate()}, 0});
            continue;
        }
        for (size_t k = 0; k < stretches.size(); ++k) {
            auto& rate = stretches[k].data.rate;
            if (rate.empty()) {
                Error(fmt::format(
                    "Block difficulty: profile {} stretch {} has no weights; every shape is offered alike", p,
                    k));
                rate = UniformRate();
                continue;
            }
            // A shorter list is left as it is: shapes past its end have no weight and are not
            // drawn. A longer one would let Pick return an index outside configs.
            if (rate.size() > n) {
                Error(
                    fmt::format("Block difficulty: profile {} stretch {} has {} weights for {} shapes; the "
                                "extra ones are dropped",
                                p, k, rate.size(), n));
                rate.resize(n);
            }
            bool negative = false;
            for (size_t i = 0; i < rate.size(); ++i) {
                if (rate[i] < 0) {
                    negative = true;
                    rate[i] = 0;
                }
                if (!configs[i]) rate[i] = 0;  // reported with the shape
            }
            if (negative)
                Error(fmt::format(
                    "Block difficulty: profile {} stretch {} has negative weights; they count as 0", p, k));
        }
    }
}

// [SECTION] Rounds

void GameDifficulty::Init() {
    if (!loaded_) LoadCatalogue();
    const int count = static_cast<int>(dynamicDifficultyData.difficulty.size());
    // CheckData leaves at least one profile, so the remainder is defined. With 3 profiles, 7 lost
    // games give profile 1; after the last profile the list starts over.
    profileIndex_ = historyPlayCount % count;
    currentDifficultyData = &dynamicDifficultyData.difficulty[profileIndex_];
    platform::Log::Info(
        fmt::format("难度：初始化，历史总局数{0}，使用第{1}套配置", historyPlayCount, profileIndex_));
    // The old weights may belong to another profile, so they are dropped until SetCurrentRound
    // selects new ones.
    currrentDifficultyRate = nullptr;
    currentTotalRand = 0;
}

// Subtracts stretch lengths from the round until nothing is left. With lengths 3 and 5, round 3
// leaves 0 and gives stretch 0, round 4 gives stretch 1, and round 9 runs past the end and stays
// on the last one. A negative round gives stretch 0; a profile without stretches would give -1.
int GameDifficulty::StretchFor(const GameDifficultyData& profile, int round) {
    const int count = static_cast<int>(profile.round.size());
    int k = 0;
    if (round >= 0) {
        long long r = round;
        while (k < count) {
            r -= profile.round[k].roundCount;
            if (r <= 0) break;
            ++k;
        }
    }
    if (k >= count) k = count - 1;
    return k;
}

void GameDifficulty::SetCurrentRound(int round) {
    if (!currentDifficultyData) return;
    const int k = StretchFor(*currentDifficultyData, round);
    currrentDifficultyRate = &currentDifficultyData->round[k].data.rate;
    // Summed in 64 bits so that large weights cannot overflow, then capped to the int range that
    // the draw takes.
    long long sum = 0;
    for (int w : *currrentDifficultyRate) sum += w;
    currentTotalRand = static_cast<std::int32_t>(std::min<long long>(sum, INT32_MAX));
    platform::Log::Info(fmt::format("难度：设置当前轮{0}，使用轮配置下标{1}", round, k));
}

// [SECTION] Picking shapes

int GameDifficulty::Pick(const std::vector<std::int32_t>& rate, int v) {
    // Walks the weights as adjoining intervals. For {2, 0, 3}, a v of 0 or 1 gives index 0, 2 to 4
    // give index 2, and 5 gives -1; a weight of 0 is an empty interval and cannot be chosen.
    long long rest = v;
    for (size_t i = 0; i < rate.size(); ++i) {
        rest -= rate[i];
        if (rest < 0) return static_cast<int>(i);
    }
    return -1;
}

const ConfigBlockSet& GameDifficulty::Rand() {
    if (!currrentDifficultyRate) return GetDefaultBlockSet();
    // With a total of 0 there is nothing to draw: v = 0 finds no positive weight, Pick returns -1
    // and the default shape is used.
    const int v = currentTotalRand > 0 ? Rng().Range(0, currentTotalRand) : 0;
    const int i = Pick(*currrentDifficultyRate, v);
    if (i < 0) {
        platform::Log::Error(fmt::format("随机异常：随机块，范围0-{0}，随机值{1}", currentTotalRand, v));
        return GetDefaultBlockSet();
    }
    platform::Log::Info(
        fmt::format("难度：随机块，范围0-{0}，随机值{1}，使用第{2}套块组合", currentTotalRand, v, i));
    return *configs[i];
}

const ConfigBlockSet& GameDifficulty::GetDefaultBlockSet() const {
    if (configs.empty()) return SingleCell();
    if (configs[0]) return *configs[0];
    // Reached when entry 0 is empty: the first usable entry stands in for it.
    return defaultIndex_ >= 0 && configs[defaultIndex_] ? *configs[defaultIndex_] : SingleCell();
}

// [SECTION] Play count

void GameDifficulty::AddTotalPlayCount() {
    // Saturates: a count read from an edited file may already be at the top of the range.
    if (historyPlayCount < std::numeric_limits<int>::max()) historyPlayCount += 1;
    platform::Prefs::SetInt(kHistoryKey, historyPlayCount);
    platform::Log::Info(fmt::format("难度：增加历史总局数，当前{0}", historyPlayCount));
}

REGISTER_COMPONENT(GameDifficulty, GameDifficulty) {}

}  // namespace MiniGame::Block
