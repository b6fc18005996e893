#include "minigames/block_puzzle/GameDifficultyData.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "foundation/ConfigReader.h"
#include "platform/resources/Resources.h"

namespace MiniGame::Block {
namespace {
GameDifficultyRoundData ReadRate(const nlohmann::json& j, const std::string& where,
                                 std::vector<std::string>& errors) {
    GameDifficultyRoundData d;
    const nlohmann::json* rec = &j;
    std::optional<nlohmann::json> loaded;
    if (j.is_string()) {
        std::string why;
        loaded = platform::Resources::LoadJson(j.get<std::string>(), &why);
        if (!loaded) {
            errors.push_back(fmt::format("{}: weights asset {} is missing{}", where, j.get<std::string>(),
                                         why.empty() ? "" : " (" + why + ")"));
            return d;
        }
        rec = &*loaded;
    }
    // Weights that are not a list of whole numbers leave the stretch without weights, which the rules
    // check reports and mends.
    if (!rec->is_object() || !rec->contains("rate") || !(*rec)["rate"].is_array()) return d;
    for (const auto& v : (*rec)["rate"]) {
        if (!v.is_number_integer()) {
            d.rate.clear();
            return d;
        }
        d.rate.push_back(v.get<std::int32_t>());
    }
    return d;
}
}  // namespace

GameDynamicDifficultyData GameDynamicDifficultyData::FromJson(const nlohmann::json& j,
                                                              std::vector<std::string>& errors) {
    GameDynamicDifficultyData out;
    if (!j.is_object() || !j.contains("difficulty") || !j["difficulty"].is_array()) {
        errors.push_back("no list of profiles");
        return out;
    }
    int p = 0;
    for (const auto& prof : j["difficulty"]) {
        GameDifficultyData profile;
        if (prof.is_object() && prof.contains("round") && prof["round"].is_array()) {
            int k = 0;
            for (const auto& st : prof["round"]) {
                const std::string where = fmt::format("profile {} stretch {}", p, k++);
                GameDifficultyData::RoundData rd;
                if (!st.is_object()) {
                    errors.push_back(where + ": not a record");
                    profile.round.push_back(rd);
                    continue;
                }
                ConfigReader(st, errors, where).Get("roundCount", rd.roundCount);
                if (st.contains("data")) rd.data = ReadRate(st["data"], where, errors);
                profile.round.push_back(std::move(rd));
            }
        }
        out.difficulty.push_back(std::move(profile));
        ++p;
    }
    return out;
}

GameDynamicDifficultyData GameDynamicDifficultyData::Load(const std::string& resourcePath,
                                                          std::vector<std::string>& errors) {
    std::string why;
    auto j = platform::Resources::LoadJson(resourcePath, &why);
    if (!j) {
        errors.push_back(fmt::format("{} is missing{}", resourcePath, why.empty() ? "" : " (" + why + ")"));
        return {};
    }
    return FromJson(*j, errors);
}

}  // namespace MiniGame::Block
