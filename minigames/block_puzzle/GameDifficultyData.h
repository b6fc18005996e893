#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace MiniGame::Block {

// The weights of one stretch of rounds: rate[i] is the weight of shape i.
struct GameDifficultyRoundData {
    std::vector<std::int32_t> rate;
};

// One profile: stretches of rounds in order of play.
struct GameDifficultyData {
    struct RoundData {
        GameDifficultyRoundData data;
        std::int32_t roundCount = 0;
    };
    std::vector<RoundData> round;
};

// The list of profiles; successive lost games walk through them.
struct GameDynamicDifficultyData {
    std::vector<GameDifficultyData> difficulty;

    // Reads the profiles. A stretch's "data" is either the weights inline ({"rate": [...]}) or the resource
    // path of a weights asset. Faults of form (not a list, weights that are not numbers, a missing weights
    // asset) are reported through `error` and leave an empty part for the rules check to mend.
    static GameDynamicDifficultyData FromJson(const nlohmann::json& j, std::vector<std::string>& errors);
    // The asset at `resourcePath`; a missing or unreadable one gives no profiles and an error.
    static GameDynamicDifficultyData Load(const std::string& resourcePath, std::vector<std::string>& errors);
};

}  // namespace MiniGame::Block
