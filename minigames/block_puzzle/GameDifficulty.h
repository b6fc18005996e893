#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "minigames/block_puzzle/ConfigBlockSet.h"
#include "minigames/block_puzzle/GameDifficultyData.h"
#include "platform/core/Component.h"

namespace platform {
class Random;
}

namespace MiniGame::Block {

// Chooses the shapes on offer: a weighted draw whose weights follow the round along a profile, the profile
// following the number of games lost.
class GameDifficulty : public platform::Component {
public:
    static inline GameDifficulty* Instance = nullptr;

    // Designer-set: the resource path of the profiles.
    std::string dynamicDifficultyDataPath = "Config/BlockDifficulty/Profiles";
    GameDynamicDifficultyData dynamicDifficultyData;
    // The catalogue, loaded by the first Init; an entry that could not be loaded is empty.
    std::vector<std::optional<ConfigBlockSet>> configs;
    const GameDifficultyData* currentDifficultyData = nullptr;
    const std::vector<std::int32_t>* currrentDifficultyRate = nullptr;
    std::int32_t currentTotalRand = 0;
    std::int32_t historyPlayCount = 0;
    // Where draws come from; the engine's generator when not set.
    platform::Random* random = nullptr;

    // At every game start: loads and checks the data once, then picks the profile for this game.
    void Init();
    // The weights of the stretch that serves `round`.
    void SetCurrentRound(int round);
    // A shape drawn by the current weights.
    const ConfigBlockSet& Rand();
    // The first shape of the catalogue.
    const ConfigBlockSet& GetDefaultBlockSet() const;
    // A lost game: counted and stored at once.
    void AddTotalPlayCount();

    // The stretch index serving `round` in a profile (the rule, without logging).
    static int StretchFor(const GameDifficultyData& profile, int round);
    // The shape index a draw of `v` gives under `rate`; -1 when the walk ends without a choice.
    static int Pick(const std::vector<std::int32_t>& rate, int v);
    // The profile index of the current game.
    int ProfileIndex() const { return profileIndex_; }
    // Catalogue size after loading.
    int CatalogueSize() const { return static_cast<int>(configs.size()); }
    // Tests and tools: use this catalogue and these profiles instead of the assets (checked as loaded ones).
    void SetData(std::vector<std::optional<ConfigBlockSet>> catalogue, GameDynamicDifficultyData profiles);

    // The generator of draws and mirrorings.
    platform::Random& Rng();

    TEMPLATE_FIELDS;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadCatalogue();
    // Mends data that breaks the rules, one error line per fault.
    void CheckData();
    std::vector<std::int32_t> UniformRate() const;

    bool loaded_ = false;
    int profileIndex_ = 0;
    int defaultIndex_ = 0;
};

}  // namespace MiniGame::Block
