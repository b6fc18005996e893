#include "minigames/block_puzzle/ConfigBlockSet.h"

#include <nlohmann/json.hpp>

#include "platform/resources/Resources.h"

namespace MiniGame::Block {
namespace {
std::array<bool, 5>* Line(ConfigBlockSet& c, int y) {
    std::array<bool, 5>* lines[] = {&c.line0, &c.line1, &c.line2, &c.line3, &c.line4};
    return lines[y];
}
const std::array<bool, 5>& Line(const ConfigBlockSet& c, int y) {
    const std::array<bool, 5>* lines[] = {&c.line0, &c.line1, &c.line2, &c.line3, &c.line4};
    return *lines[y];
}
}  // namespace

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

std::optional<ConfigBlockSet> ConfigBlockSet::FromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<ConfigBlockSet> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!j.is_object()) return fail("not an object");
    ConfigBlockSet c;
    bool any = false;
    for (int y = 0; y < 5; ++y) {
        const std::string key = "line" + std::to_string(y);
        auto it = j.find(key);
        if (it == j.end() || !it->is_array() || it->size() != 5) return fail(key + " is not five cells");
        for (int x = 0; x < 5; ++x) {
            const auto& v = (*it)[x];
            bool on;
            if (v.is_boolean())
                on = v.get<bool>();
            else if (v.is_number_integer())
                on = v.get<int>() != 0;
            else
                return fail(key + " holds a value that is not a cell");
            (*Line(c, y))[x] = on;
            any = any || on;
        }
    }
    if (!any) return fail("no cell is set");
    return c;
}

std::optional<ConfigBlockSet> ConfigBlockSet::Load(int index, std::string* error) {
    std::string why;
    auto j = platform::Resources::LoadJson("Config/BlockSet/" + std::to_string(index), &why);
    if (!j) {
        if (error) *error = why.empty() ? "missing" : why;
        return std::nullopt;
    }
    return FromJson(*j, error);
}

}  // namespace MiniGame::Block
