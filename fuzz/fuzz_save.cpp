// Saved state from arbitrary files: "data_server.json", "player.json" and "prefs.json" are written with
// the input, then the game's saved state loads them. What it loads is written back and must read back the
// same.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "model/Data.h"
#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/Prefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const char* names[] = {"data_server.json", "player.json", "prefs.json"};
    for (const char* name : names) {
        platform::DataFolder::Delete(name);
        platform::DataFolder::Delete(std::string(name) + ".bad");
        if (in.ConsumeBool()) platform::DataFolder::WriteAtomic(name, in.ConsumeRandomLengthString(4096));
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
