#include "minigames/block_puzzle/FTUEData.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "minigames/block_puzzle/GameUtil.h"
#include "platform/resources/Resources.h"

namespace MiniGame::Block {
namespace {
// Reads `n` lines of `n` cells, each line {"data": [...]}; false when the form is wrong.
template <size_t N, class Line>
bool ReadLines(const nlohmann::json& j, std::array<Line, N>& out) {
    if (!j.is_object() || !j.contains("line") || !j["line"].is_array() || j["line"].size() != N) return false;
    for (size_t y = 0; y < N; ++y) {
        const auto& l = j["line"][y];
        if (!l.is_object() || !l.contains("data") || !l["data"].is_array() || l["data"].size() != N)
            return false;
        for (size_t x = 0; x < N; ++x) {
            const auto& v = l["data"][x];
            if (v.is_boolean())
                out[y].data[x] = v.get<bool>();
            else if (v.is_number_integer())
                out[y].data[x] = v.get<int>() != 0;
            else
                return false;
        }
    }
    return true;
}

BoardCells ToBoard(const FTUEGameAreaData& a) {
    BoardCells b{};
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) b[x][y] = a.Cell(x, y);
    return b;
}
}  // namespace

BlockShape FTUEBlockSetData::ToShape() const {
    BlockShape s{};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) s[x][y] = line[y].data[x];
    return s;
}

std::optional<FTUECommonData> FTUECommonData::FromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<FTUECommonData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!j.is_object() || !j.contains("steps") || !j["steps"].is_array()) return fail("no list of steps");
    FTUECommonData out;
    int i = 0;
    for (const auto& s : j["steps"]) {
        FTUECommonStepData step;
        if (!s.is_object()) return fail(fmt::format("step {} is not a record", i));
        if (!s.contains("initGameArea") || !ReadLines(s["initGameArea"], step.initGameArea.line))
            return fail(fmt::format("step {}: the board is not 9 lines of 9 cells", i));
        if (!s.contains("blockSet") || !ReadLines(s["blockSet"], step.blockSet.line))
            return fail(fmt::format("step {}: the piece is not 5 lines of 5 cells", i));
        const auto& p = s.value("placePosition", nlohmann::json::object());
        if (!p.is_object() || !p.value("x", nlohmann::json()).is_number_integer() ||
            !p.value("y", nlohmann::json()).is_number_integer())
            return fail(fmt::format("step {}: the target cell is not two whole numbers", i));
        step.placePosition = {p["x"].get<std::int32_t>(), p["y"].get<std::int32_t>()};
        if (s.contains("hint") && s["hint"].is_string()) step.hint = s["hint"].get<std::string>();
        // A target the piece does not fit on would leave the player stuck.
        if (!GameUtil::CanPlace(ToBoard(step.initGameArea), step.placePosition.x, step.placePosition.y,
                                step.blockSet.ToShape()) ||
            BlockShapeOps::CountBlocks(step.blockSet.ToShape()) == 0)
            return fail(fmt::format("step {}: the piece does not fit on its target cell", i));
        out.steps.push_back(std::move(step));
        ++i;
    }
    return out;
}

std::optional<FTUECommonData> FTUECommonData::Load(std::string* error) {
    std::string why;
    auto j = platform::Resources::LoadJson("Config/FTUE/Common", &why);
    if (!j) {
        if (error) *error = why.empty() ? "missing" : why;
        return std::nullopt;
    }
    return FromJson(*j, error);
}

}  // namespace MiniGame::Block
