// Saved state from arbitrary files: "data_server.json", "player.json" and "prefs.json" are written with
// the input, then the game's saved state loads them. What it loads is written back and must read back the
// same. The saved server read straight from its text must be what reading its whole tree gives: the same
// state, the same log lines, the same reason when it is unreadable.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "model/Data.h"
#include "platform/app/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Scene.h"
#include "platform/services/Prefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

namespace {
void ReadServerBothWays(const std::string& text, platform::TimePoint now) {
    std::vector<std::string> lines;
    platform::Log::SetSink([&lines](bool, std::string_view line) { lines.emplace_back(line); });
    std::string whyTree, whyText;
    std::optional<DataServer> tree;
    if (std::optional<nlohmann::json> j = platform::Json::Parse(text, &whyTree)) {
        if (j->is_object())
            tree = DataServer::FromJson(*j, now);
        else
            whyTree = "not a JSON object";
    }
    const std::vector<std::string> treeLines = std::exchange(lines, {});
    std::optional<DataServer> read = DataServer::FromText(text, now, &whyText);
    platform::Log::SetSink(nullptr);
    if (read.has_value() != tree.has_value() || lines != treeLines) std::abort();
    if (tree ? read->ToJson() != tree->ToJson() : whyText != whyTree) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const char* names[] = {"data_server.json", "player.json", "prefs.json"};
    for (const char* name : names) {
        platform::DataFolder::Delete(name);
        platform::DataFolder::Delete(std::string(name) + ".bad");
        if (!in.ConsumeBool()) continue;
        const std::string text = in.ConsumeRandomLengthString(4096);
        platform::DataFolder::WriteAtomic(name, text);
        if (name == names[0]) ReadServerBothWays(text, *platform::Clock::ParseUtc("2026-01-01T12:00:00Z"));
    }
    platform::Prefs::Reload();
    platform::Engine engine(
        std::make_unique<platform::VirtualClock>(*platform::Clock::ParseUtc("2026-01-01T12:00:00Z")), 1);
    platform::Node& node = *engine.GetScene().Root().AddChild(std::make_unique<platform::Node>("Data"));
    Data* saved = node.AddComponent<Data>();
    saved->serverVersion = node.AddComponent<DataServerVersion>();
    saved->record = node.AddComponent<DataRecord>();
    saved->Init();

    // Written back and read again, the state is the same.
    saved->SaveDataServer();
    saved->SaveDataPlayer();
    const std::string server = saved->server->ToJson().dump();
    const std::string player = saved->player->ToJson().dump();
    saved->LoadDataServer();
    saved->LoadDataPlayer();
    if (saved->server->ToJson().dump() != server || saved->player->ToJson().dump() != player) std::abort();

    platform::Prefs::SetInt("Fuzz:Int", int(size));
    platform::Prefs::Reload();
    if (platform::Prefs::GetInt("Fuzz:Int") != int(size)) std::abort();
    return 0;
}
