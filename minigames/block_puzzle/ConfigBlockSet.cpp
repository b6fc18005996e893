/*
 * Turns a JSON record of five lines of cells into a checked shape, and converts between that line
 * layout and the [x][y] matrix. Load fetches the asset and hands it to FromJson, which fills the
 * lines through the Line helper and then uses ToShape to refuse a shape without cells. Failures
 * come back as nullopt, with text in the caller's error list.
 */
#include "minigames/block_puzzle/ConfigBlockSet.h"

#include <nlohmann/json.hpp>

#include "foundation/ConfigReader.h"
#include "platform/resources/Resources.h"

namespace MiniGame::Block {
namespace {
// y must be 0 to 4, as nothing checks it. The pointer outlives the local table because it aims
// into c.
std::array<bool, 5>* Line(ConfigBlockSet& c, int y) {
    std::array<bool, 5>* lines[] = {&c.line0, &c.line1, &c.line2, &c.line3, &c.line4};
    return lines[y];
}
const std::array<bool, 5>& Line(const ConfigBlockSet& c, int y) {
    const std::array<bool, 5>* lines[] = {&c.line0, &c.line1, &c.line2, &c.line3, &c.line4};
    return *lines[y];
}
}  // namespace

// The indices swap: line3[1] becomes s[1][3].
BlockShape ConfigBlockSet::ToShape() const {
    BlockShape s{};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) s[x][y] = Line(*this, y)[x];
    return s;
}

ConfigBlockSet ConfigBlockSet::FromShape(const BlockShape& shape) {
    ConfigBlockSet c;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) (*Line(c, y))[x] = shape[x][y];
    return c;
}

std::optional<ConfigBlockSet> ConfigBlockSet::FromJson(const nlohmann::json& j,
                                                       std::vector<std::string>& errors) {
    ConfigReader r(j, errors);
    if (!r.IsRecord()) {
        r.Fail("not a record");
        return std::nullopt;
    }
    ConfigBlockSet c;
    // All five lines are read before the fault check, so a fault in line0 does not hide one in
    // line3.
    for (int y = 0; y < 5; ++y) r.Cells(("line" + std::to_string(y)).c_str(), *Line(c, y));
    if (r.Faults() > 0) return std::nullopt;
    if (BlockShapeOps::CountBlocks(c.ToShape()) == 0) {
        r.Fail("no cell is set");
        return std::nullopt;
    }
    return c;
}

std::optional<ConfigBlockSet> ConfigBlockSet::Load(int index, std::vector<std::string>& errors) {
    std::string why;
    auto j = platform::Resources::LoadJson("Config/BlockSet/" + std::to_string(index), &why);
    if (!j) {
        errors.push_back(why.empty() ? "missing" : why);
        return std::nullopt;
    }
    return FromJson(*j, errors);
}

}  // namespace MiniGame::Block
