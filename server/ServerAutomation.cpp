// Automation checks for scenario scripts:
// - call server-check-saved [COUNT [ID@X,Y ...]]: the saved errors, in memory and in "data_server.json",
//   match the open error windows one to one, in order and place, and a live server's total score is
//   theirs; with COUNT there are that many, and the first ones are of those kinds at those places. A
//   missing file fails, except after "anywhere" (places not compared) while no error is open or saved.
// - call server-expect-saved KEY JSON: the top-level KEY of "data_server.json" holds that value.
#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "errors/ErrorControl.h"
#include "desk/GameContext.h"
#include "model/Data.h"
#include "platform/core/Json.h"
#include "platform/headless/AutomationActions.h"
#include "platform/services/DataFolder.h"
#include "server/ServerRunManager.h"

namespace {

std::string CheckSaved(std::vector<std::string> args) {
    // "anywhere" first: the player may have dragged windows, which keep their saved place.
    const bool comparePlaces = args.empty() || args[0] != "anywhere";
    if (!comparePlaces) args.erase(args.begin());
    const Data* data = GameContext::Saved();
    const DataServer* saved = data ? data->server.get() : nullptr;
    if (!saved) return "no saved state";
    ServerErrorManager& manager = ServerRunManager::Instance().serverRunLogic.errorManager;
    std::vector<ErrorControl*> windows = manager.ErrorControls();
    std::optional<std::string> text = platform::DataFolder::Read("data_server.json");
    if (!text) {
        // A player who never started a server has no file; a random player may be one.
        if (!comparePlaces && windows.empty() && saved->errors.empty()) return "";
        return "there is no data_server.json";
    }
    std::optional<nlohmann::json> file = platform::Json::Parse(*text);
    if (!file || !file->is_object()) return "data_server.json is not a JSON object";
    nlohmann::json onDisk = nlohmann::json::array();
    if (auto it = file->find("errors"); it != file->end()) onDisk = *it;
    if (!onDisk.is_array()) return fmt::format("the file's errors are {}, not a list", onDisk.dump());
    if (saved->errors.size() != windows.size() || onDisk.size() != windows.size())
        return fmt::format("{} open error windows, {} saved errors, {} in the file", windows.size(),
                           saved->errors.size(), onDisk.size());
    int total = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        const ErrorSaveData& e = saved->errors[i];
        const platform::Vec2 at = windows[i]->Position();
        if (ServerRunManager::Instance().serverRunLogic.WindowOf(e) != windows[i])
            return fmt::format("saved error {} is not the window at {}", i, i);
        if (comparePlaces && (at.x != e.x || at.y != e.y))
            return fmt::format("window {} is at ({}, {}), saved at ({}, {})", i, at.x, at.y, e.x, e.y);
        const nlohmann::json& f = onDisk[i];
        auto number = [&f](const char* key) {
            auto it = f.is_object() ? f.find(key) : f.end();
            return f.is_object() && it != f.end() && it->is_number() ? it->get<double>() : 1e9;
        };
        if (number("id") != e.id || std::abs(number("x") - e.x) > 1e-3 || std::abs(number("y") - e.y) > 1e-3)
            return fmt::format("error {} in the file is {}, in memory id {} at ({}, {})", i, f.dump(), e.id,
                               e.x, e.y);
        total += windows[i]->score;
    }
    // The total belongs to a live server; a crash or a shutdown leaves it for the next start to clear.
    const bool live = ServerRunManager::Instance().IsRunning() && !saved->isBlueScreen;
    if (live && total != manager.totalErrorScore)
        return fmt::format("the windows score {}, the total is {}", total, manager.totalErrorScore);
    if (!args.empty() && std::to_string(windows.size()) != args[0])
        return fmt::format("{} open error windows, expected {}", windows.size(), args[0]);
    if (args.size() > 1 && args.size() - 1 > saved->errors.size())
        return fmt::format("{} errors listed, {} saved", args.size() - 1, saved->errors.size());
    for (size_t i = 1; i < args.size(); ++i) {
        const ErrorSaveData& e = saved->errors[i - 1];
        const std::string have = fmt::format("{}@{},{}", e.id, e.x, e.y);
        if (have != args[i]) return fmt::format("saved error {} is {}, expected {}", i - 1, have, args[i]);
    }
    return "";
}

std::string ExpectSaved(const std::vector<std::string>& args) {
    if (args.size() != 2) return "needs KEY and a JSON value";
    std::optional<std::string> text = platform::DataFolder::Read("data_server.json");
    if (!text) return "there is no data_server.json";
    std::optional<nlohmann::json> file = platform::Json::Parse(*text);
    nlohmann::json want = platform::Json::Parse(args[1]).value_or(nlohmann::json(args[1]));
    if (!file || !file->is_object()) return "data_server.json is not a JSON object";
    auto it = file->find(args[0]);
    if (it == file->end()) return args[0] + " is missing";
    return *it == want ? "" : fmt::format("{} is {}, expected {}", args[0], it->dump(), want.dump());
}

[[maybe_unused]] const bool registered =
    platform::AutomationActions::RegisterCheck("server-check-saved", CheckSaved) &&
    platform::AutomationActions::RegisterCheck("server-expect-saved", ExpectSaved);

}  // namespace
