/*
 * Builds the difficulty profiles from JSON, following a stretch to a separate weights asset when
 * it names one. Load gets the main asset, and FromJson nests readers for profiles and stretches,
 * with ReadRate filling the weights. Only the form is checked: parts that fail to read stay empty,
 * and the sign or number of the weights is not judged here.
 */
#include "minigames/block_puzzle/GameDifficultyData.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "foundation/ConfigReader.h"
#include "platform/resources/Resources.h"

namespace MiniGame::Block {
namespace {
// A stretch's weights: inline ({"rate": [...]}) or in the weights asset its "data" names.
void ReadRate(ConfigReader& stretch, GameDifficultyRoundData& out) {
    const nlohmann::json* data = stretch.Find("data");
    if (!data) return;
    if (!data->is_string()) {
        stretch.Inner("data", [&](ConfigReader& r) { r.Get("rate", out.rate); });
        return;
    }
    const std::string path = data->get<std::string>();
    std::string why;
    std::optional<nlohmann::json> loaded = platform::Resources::LoadJson(path, &why);
    if (!loaded) {
        stretch.Fail(fmt::format("weights asset {} is missing{}", path, why.empty() ? "" : " (" + why + ")"));
        return;
    }
    // The asset gets its own fault list because its messages are placed by both the stretch and
    // the asset path; they are then passed on through the stretch's reader.
    std::vector<std::string> faults;
    ConfigReader asset(*loaded, faults, fmt::format("{} ({})", stretch.Where(), path));
    if (!asset.IsRecord()) asset.Fail("not a record");
    asset.Get("rate", out.rate);
    for (std::string& f : faults) stretch.Fail(std::move(f));
}
}  // namespace

GameDynamicDifficultyData GameDynamicDifficultyData::FromJson(const nlohmann::json& j,
                                                              std::vector<std::string>& errors) {
    // Weights or stretches that cannot be read are left empty: the rules check reports and mends them.
    GameDynamicDifficultyData out;
    ConfigReader root(j, errors);
    if (!root.IsRecord() || !root.Find("difficulty")) {
        root.Fail("no list of profiles");
        return out;
    }
    root.Each("difficulty", "profile", [&](ConfigReader& profile, int) {
        // Appended before its stretches are read, so a profile with faults keeps its place in the
        // list. The reference stays valid because nothing else is appended to this list until the
        // callback ends.
        GameDifficultyData& p = out.difficulty.emplace_back();
        profile.Each("round", "stretch", [&](ConfigReader& stretch, int) {
            GameDifficultyData::RoundData& rd = p.round.emplace_back();
            stretch.Get("roundCount", rd.roundCount);
            ReadRate(stretch, rd.data);
        });
    });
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
