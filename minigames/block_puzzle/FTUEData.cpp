/*
 * Reads the tutorial script from JSON and accepts it only when its steps can be played. Load
 * fetches the asset and FromJson walks the steps, filling the board, piece, target and hint of
 * each. A step read without faults is then tested with the placement rule of GameUtil, which works
 * on [x][y] layouts; ToBoard and ToShape convert to them. Faults go to one shared error list, and
 * a script with faults yields nullopt.
 */
#include "minigames/block_puzzle/FTUEData.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "foundation/ConfigReader.h"
#include "minigames/block_puzzle/GameUtil.h"
#include "platform/resources/Resources.h"

namespace MiniGame::Block {
namespace {
// Reads a grid laid out as {"line": [{"data": [cells]}, ...]}, N lines of N cells.
template <size_t N, class Line>
void ReadLines(ConfigReader& grid, std::array<Line, N>& out) {
    grid.Rows("line", N, [&out](ConfigReader& line, int y) { line.Cells("data", out[y].data); });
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

std::optional<FTUECommonData> FTUECommonData::FromJson(const nlohmann::json& j,
                                                       std::vector<std::string>& errors) {
    ConfigReader script(j, errors);
    const nlohmann::json* steps = script.Find("steps");
    if (!steps || !steps->is_array()) {
        script.Fail("no list of steps");
        return std::nullopt;
    }
    FTUECommonData out;
    // A bad step does not end the loop: the later ones are still checked, and the script is
    // refused afterwards.
    for (size_t i = 0; i < steps->size(); ++i) {
        ConfigReader s((*steps)[i], errors, fmt::format("step {}", i));
        if (!s.IsRecord()) {
            s.Fail("not a record");
            continue;
        }
        FTUECommonStepData step;
        s.Inner("initGameArea", [&step](ConfigReader& grid) { ReadLines(grid, step.initGameArea.line); });
        s.Inner("blockSet", [&step](ConfigReader& grid) { ReadLines(grid, step.blockSet.line); });
        s.Inner("placePosition", [&step](ConfigReader& p) {
            // The fields start at 0, which is also a real board coordinate, so the value alone
            // could not show that one was absent.
            if (!p.Find("x") || !p.Find("y")) p.Fail("the target cell is not two whole numbers");
            p.Get("x", step.placePosition.x);
            p.Get("y", step.placePosition.y);
        });
        s.Get("hint", step.hint);
        // The fit test below needs a complete board, piece and target, so a step with read faults
        // skips it.
        if (s.Faults() > 0) continue;
        // A target the piece does not fit on would leave the player stuck.
        if (!GameUtil::CanPlace(ToBoard(step.initGameArea), step.placePosition.x, step.placePosition.y,
                                step.blockSet.ToShape()) ||
            BlockShapeOps::CountBlocks(step.blockSet.ToShape()) == 0) {
            s.Fail("the piece does not fit on its target cell");
            continue;
        }
        out.steps.push_back(std::move(step));
    }
    if (script.Faults() > 0) return std::nullopt;
    return out;
}

std::optional<FTUECommonData> FTUECommonData::Load(std::vector<std::string>& errors) {
    std::string why;
    auto j = platform::Resources::LoadJson("Config/FTUE/Common", &why);
    if (!j) {
        // An entry is added even when the loader gives no reason, so nullopt comes with a message
        // here too.
        errors.push_back(why.empty() ? "missing" : why);
        return std::nullopt;
    }
    return FromJson(*j, errors);
}

}  // namespace MiniGame::Block
